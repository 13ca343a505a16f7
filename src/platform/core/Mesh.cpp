// Meshes: the built-in primitives and Wavefront OBJ models.
//
// Triangles wind clockwise seen from outside (Cross(b - a, c - a) points out). OBJ files are
// written in right-handed space with counter-clockwise faces; reading one mirrors x into this
// left-handed space, and mirroring turns every face inside out, so each face's corners are
// taken in reverse order.
#include "platform/core/Mesh.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b(vertices.front(), Vector3::zero);
    for (const Vector3& v : vertices) b.Encapsulate(v);
    return b;
}

namespace {

// ---- building primitives ----

struct Builder {
    Mesh& m;
    int vertex(Vector3 p, Vector3 n, Vector2 uv) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(uv);
        return int(m.vertices.size() - 1);
    }
    // Corners that meet (at the poles of a revolved shape) make no triangle.
    void triangle(int a, int b, int c) {
        const auto& v = m.vertices;
        if (v[size_t(a)] == v[size_t(b)] || v[size_t(b)] == v[size_t(c)] ||
            v[size_t(a)] == v[size_t(c)])
            return;
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // a, b, c, d clockwise seen from the side the normal points to.
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

// A flat grid of (cols x rows) cells centred on the origin in the plane of `u` and `v`
// (normal = Cross(v, u) so that the winding faces it), size su x sv.
void grid(Builder& b, Vector3 centre, Vector3 u, Vector3 v, float su, float sv, int cols,
          int rows) {
    Vector3 n = Vector3::Cross(v, u).normalized();
    int first = int(b.m.vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            float s = float(i) / float(cols), t = float(j) / float(rows);
            b.vertex(centre + u * ((s - 0.5f) * su) + v * ((t - 0.5f) * sv), n, {s, t});
        }
    auto at = [&](int i, int j) { return first + j * (cols + 1) + i; };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            b.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

Mesh* makeCube() {
    auto* m = new Mesh;
    Builder b{*m};
    const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (int a = 0; a < 3; ++a)
        for (float side : {1.0f, -1.0f}) {
            Vector3 n = axes[a] * side;
            Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            // Cross(v, u) must point along n.
            if (Vector3::Dot(Vector3::Cross(v, u), n) < 0) std::swap(u, v);
            grid(b, n * 0.5f, u, v, 1, 1, 1, 1);
        }
    return m;
}

// A surface of revolution about y: `profile` gives (radius, height, normal radius part,
// normal height part) from the bottom up; the ends close at radius 0.
struct ProfilePoint {
    float radius, y, nr, ny;
};
// A point on a circle of the profile at angle phi [rad] from the equator; the poles are exact.
ProfilePoint arc(float radius, float centreY, float phi) {
    float c = std::cos(phi), s = std::sin(phi);
    if (std::fabs(c) < 1e-6f) c = 0, s = s > 0 ? 1.0f : -1.0f;
    return {radius * c, centreY + radius * s, c, s};
}
void revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    int first = int(b.m.vertices.size());
    int rings = int(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * float(s) / float(segments);
            const ProfilePoint& p = profile[size_t(r)];
            Vector3 dir{std::cos(a), 0, std::sin(a)};
            b.vertex({dir.x * p.radius, p.y, dir.z * p.radius},
                     Vector3{dir.x * p.nr, p.ny, dir.z * p.nr}.normalized(),
                     {float(s) / float(segments), float(r) / float(rings - 1)});
        }
    auto at = [&](int r, int s) { return first + r * (segments + 1) + s; };
    for (int r = 0; r + 1 < rings; ++r) {
        if (profile[size_t(r)].y == profile[size_t(r + 1)].y &&
            profile[size_t(r)].radius == profile[size_t(r + 1)].radius)
            continue;  // a seam where normals change: no faces between the two copies
        for (int s = 0; s < segments; ++s)
            b.quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    }
}

Mesh* makeSphere(float radius = 0.5f, int segments = 24, int rings = 16) {
    auto* m = new Mesh;
    Builder b{*m};
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        profile.push_back(arc(radius, 0, Mathf::PI * float(r) / float(rings) - Mathf::PI / 2));
    }
    revolve(b, profile, segments);
    return m;
}

Mesh* makeCapsule() {
    auto* m = new Mesh;
    Builder b{*m};
    const float radius = 0.5f, half = 0.5f;  // 2 m tall: two half-spheres and 1 m of tube
    const int capRings = 8;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= capRings; ++r)  // bottom half-sphere, pole to equator
        profile.push_back(arc(radius, -half, (Mathf::PI / 2) * (float(r) / float(capRings) - 1)));
    for (int r = 0; r <= capRings; ++r)  // top half-sphere, equator to pole
        profile.push_back(arc(radius, half, (Mathf::PI / 2) * float(r) / float(capRings)));
    revolve(b, profile, 24);
    return m;
}

Mesh* makeCylinder() {
    auto* m = new Mesh;
    Builder b{*m};
    const float radius = 0.5f, half = 1.0f;  // 2 m tall, 1 m across
    // Bottom cap, side, top cap; repeated rings give each part its own normals.
    revolve(b,
            {{0, -half, 0, -1},
             {radius, -half, 0, -1},
             {radius, -half, 1, 0},
             {radius, half, 1, 0},
             {radius, half, 0, 1},
             {0, half, 0, 1}},
            24);
    return m;
}

Mesh* makePlane() {
    auto* m = new Mesh;
    Builder b{*m};
    grid(b, Vector3::zero, Vector3::right, Vector3::forward, 10, 10, 10, 10);  // faces +y
    return m;
}

Mesh* makeQuad() {
    auto* m = new Mesh;
    Builder b{*m};
    grid(b, Vector3::zero, Vector3::right, Vector3::up, 1, 1, 1, 1);  // faces -z
    return m;
}

// ---- OBJ ----

bool parseFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

struct ObjReader {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    Mesh& mesh;
    std::map<std::tuple<int, int, int>, int> joined;  // (v, vt, vn) -> mesh vertex
    std::string error;

    bool fail(int line, const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return false;
    }
    bool floats(const std::vector<std::string_view>& w, size_t n, float* out) {
        if (w.size() < n + 1) return false;
        for (size_t i = 0; i < n; ++i)
            if (!parseFloat(w[i + 1], out[i])) return false;
        return true;
    }
    // An index as written (1-based, or negative from the end) into a list of `count`.
    static bool index(std::string_view s, size_t count, int& out) {
        int v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return false;
        out = v > 0 ? v - 1 : int(count) + v;
        return out >= 0 && size_t(out) < count;
    }
    bool corner(std::string_view w, int line, int& vertex) {
        std::string_view parts[3];
        int n = 0;
        for (size_t at = 0; n < 3;) {
            size_t slash = w.find('/', at);
            parts[n++] = w.substr(at, slash == std::string_view::npos ? slash : slash - at);
            if (slash == std::string_view::npos) break;
            at = slash + 1;
        }
        int v = -1, t = -1, nn = -1;
        if (!index(parts[0], positions.size(), v))
            return fail(line, "bad vertex index '" + std::string(w) + "'");
        if (n > 1 && !parts[1].empty() && !index(parts[1], uvs.size(), t))
            return fail(line, "bad texture index '" + std::string(w) + "'");
        if (n > 2 && !parts[2].empty() && !index(parts[2], normals.size(), nn))
            return fail(line, "bad normal index '" + std::string(w) + "'");
        auto key = std::make_tuple(v, t, nn);
        if (auto it = joined.find(key); it != joined.end()) {
            vertex = it->second;
            return true;
        }
        vertex = int(mesh.vertices.size());
        mesh.vertices.push_back(positions[size_t(v)]);
        mesh.uv.push_back(t >= 0 ? uvs[size_t(t)] : Vector2::zero);
        mesh.normals.push_back(nn >= 0 ? normals[size_t(nn)] : Vector3::zero);
        joined.emplace(key, vertex);
        return true;
    }
    bool line(std::string_view text, int n) {
        if (size_t hash = text.find('#'); hash != std::string_view::npos)
            text = text.substr(0, hash);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        auto w = words(text);
        if (w.empty()) return true;
        float f[3];
        if (w[0] == "v") {
            if (!floats(w, 3, f)) return fail(n, "a vertex needs three numbers");
            positions.push_back({-f[0], f[1], f[2]});
        } else if (w[0] == "vn") {
            if (!floats(w, 3, f)) return fail(n, "a normal needs three numbers");
            normals.push_back(Vector3{-f[0], f[1], f[2]}.normalized());
        } else if (w[0] == "vt") {
            if (!floats(w, 2, f)) return fail(n, "a texture coordinate needs two numbers");
            uvs.push_back({f[0], f[1]});
        } else if (w[0] == "f") {
            if (w.size() < 4) return fail(n, "a face needs at least three corners");
            std::vector<int> corners(w.size() - 1);
            for (size_t i = 1; i < w.size(); ++i)
                if (!corner(w[i], n, corners[i - 1])) return false;
            for (size_t i = 1; i + 1 < corners.size(); ++i)  // a fan over the polygon, reversed
                mesh.triangles.insert(mesh.triangles.end(),
                                      {corners[0], corners[i + 1], corners[i]});
        }
        // o, g, s, usemtl, mtllib, l and the rest carry nothing a mesh keeps.
        return true;
    }
};

// Flat normals for corners the file gave none.
void fillNormals(Mesh& m) {
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        Vector3 n = Vector3::Cross(m.vertices[size_t(b)] - m.vertices[size_t(a)],
                                   m.vertices[size_t(c)] - m.vertices[size_t(a)])
                        .normalized();
        for (int k : {a, b, c})
            if (m.normals[size_t(k)] == Vector3::zero) m.normals[size_t(k)] = n;
    }
}

std::unique_ptr<Asset> loadMesh(const std::string& path, const std::string& name,
                                std::string& error) {
    static const std::pair<const char*, PrimitiveType> primitives[] = {
        {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    if (path.empty()) {
        for (auto& [n, type] : primitives)
            if (name == n) return std::make_unique<Mesh>(*Mesh::primitive(type));
        error = "no model named '" + name + "' in " + Assets::contentRoot() +
                "/models (and it is none of Cube, Sphere, Capsule, Cylinder, Plane, Quad)";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    ObjReader r{{}, {}, {}, *mesh, {}, {}};
    std::string text;
    for (int n = 1; std::getline(in, text); ++n)
        if (!r.line(text, n)) {
            error = path + ": " + r.error;
            return nullptr;
        }
    if (mesh->triangles.empty()) {
        error = path + ": the model has no faces";
        return nullptr;
    }
    fillNormals(*mesh);
    return mesh;
}

}  // namespace

Mesh* Mesh::primitive(PrimitiveType type) {
    // Built once and kept for the whole run (never freed, so nothing outlives the handle table).
    static Mesh* const meshes[] = {makeCube(),     makeSphere(), makeCapsule(),
                                   makeCylinder(), makePlane(),  makeQuad()};
    return meshes[int(type)];
}

const AssetKind& Mesh::assetKind() {
    static const AssetKind kind{"model", "models", {".obj"}, &loadMesh, true};
    return kind;
}

}  // namespace engine
