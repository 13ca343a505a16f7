// What the mesh is built from: the solid colliders and renderer meshes of static objects,
// turned into world-space triangles, and the ends of the off-mesh links.
#include <cmath>

#include "platform/core/Mesh.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"

namespace engine::nav {

namespace {

// Turns scene objects into the triangle soup and link list a mesh build starts from.
// collectGeometry filters the objects, hands static ones to addStaticObject, and takes links from
// static and moving objects alike. Colliders go through addCollider to a box, round or mesh
// builder, while a renderer's mesh goes straight to addMesh. Every builder appends to the same
// InputGeometry, so vertices must be added first and triangles then refer to them by the index
// addVertex returned.
constexpr uint8_t kWalkableArea = 0;
constexpr int kRoundSegments = 8;  // around a sphere or capsule
constexpr int kCapRings = 3;       // per hemisphere

// `i` is a vertex index, not an offset: vertex 2 occupies floats 6, 7 and 8.
Vector3 vertexAt(const InputGeometry& g, int i) {
    return {g.verts[size_t(i) * 3], g.verts[size_t(i) * 3 + 1], g.verts[size_t(i) * 3 + 2]};
}

// Adds a triangle of a convex solid, facing away from its centre.
void addOutward(InputGeometry& g, int a, int b, int c, Vector3 centre) {
    // Works on world-space positions, so the result is right under a mirroring transform too.
    // `centre` must lie inside the solid, which is why this suits convex shapes only.
    Vector3 pa = vertexAt(g, a), pb = vertexAt(g, b), pc = vertexAt(g, c);
    Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    Vector3 out = (pa + pb + pc) / 3.f - centre;
    // Swapping two corners reverses the normal. Around the origin, (0,1,0), (1,1,0), (0,1,1) gives
    // the normal (0,-1,0), whose dot product with the outward direction is -1, so b and c change
    // places and the top face points up.
    if (Vector3::Dot(n, out) < 0) std::swap(b, c);
    g.addTriangle(a, b, c, kWalkableArea);
}

// Splits the quad along its a-c diagonal, so the corners must be given in order around the edge; a
// crossed order would make overlapping triangles and leave a gap.
void addQuad(InputGeometry& g, int a, int b, int c, int d, Vector3 centre) {
    addOutward(g, a, b, c, centre);
    addOutward(g, a, c, d, centre);
}

void addBox(InputGeometry& g, const Matrix4x4& m, Vector3 center, Vector3 size) {
    int v[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on x, y and z: corner 5 (binary 101) is +x, -y, +z. The
        // quads below rely on this numbering.
        Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        v[i] = g.addVertex(m.MultiplyPoint3x4(center + Vector3::Scale(corner, size)));
    }
    Vector3 c = m.MultiplyPoint3x4(center);
    addQuad(g, v[0], v[1], v[3], v[2], c);  // -z
    addQuad(g, v[4], v[5], v[7], v[6], c);  // +z
    addQuad(g, v[0], v[1], v[5], v[4], c);  // -y
    addQuad(g, v[2], v[3], v[7], v[6], c);  // +y
    addQuad(g, v[0], v[2], v[6], v[4], c);  // -x
    addQuad(g, v[1], v[3], v[7], v[5], c);  // +x
}

// A sphere (halfLength 0) or capsule around `axis`, as rings of kRoundSegments vertices.
void addRound(InputGeometry& g, Vector3 centre, Quaternion rot, Vector3 axis, float radius,
              float halfLength) {
    Vector3 up = rot * axis;
    // The helper direction must not be parallel to the axis, or the cross product below would be
    // zero and the rings would collapse.
    Vector3 side = rot * (std::fabs(axis.y) > 0.9f ? Vector3::right : Vector3::up);
    Vector3 side2 = Vector3::Cross(up, side).normalized();
    side = Vector3::Cross(side2, up).normalized();
    std::vector<int> rings;  // kRoundSegments vertices per ring, bottom to top
    auto ring = [&](float along, float r) {
        for (int s = 0; s < kRoundSegments; ++s) {
            float a = 2 * Mathf::PI * float(s) / kRoundSegments;
            Vector3 p = centre + up * along + (side * std::cos(a) + side2 * std::sin(a)) * r;
            rings.push_back(g.addVertex(p));
        }
    };
    // The angle from the equator towards a pole: 0, 30 and 60 degrees for k = 0, 1, 2. The pole
    // itself would be a ring of radius 0, so it is added as a single vertex instead.
    auto latitude = [](int k) { return 0.5f * Mathf::PI * float(k) / kCapRings; };
    for (int k = kCapRings - 1; k >= 0; --k)
        ring(-halfLength - radius * std::sin(latitude(k)), radius * std::cos(latitude(k)));
    // A capsule needs two equators, one at each end of its cylinder, and gets 6 rings; a sphere
    // gets 5, since a second equator would coincide with the first and give triangles without
    // area.
    for (int k = halfLength > 0 ? 0 : 1; k < kCapRings; ++k)  // a sphere shares its equator
        ring(halfLength + radius * std::sin(latitude(k)), radius * std::cos(latitude(k)));
    int bottom = g.addVertex(centre - up * (halfLength + radius));
    int top = g.addVertex(centre + up * (halfLength + radius));
    int count = int(rings.size()) / kRoundSegments;
    for (int r = 0; r + 1 < count; ++r)
        for (int s = 0; s < kRoundSegments; ++s) {
            // The last segment joins back to the first: s = 7 gives n = 0.
            int n = (s + 1) % kRoundSegments;
            addQuad(g, rings[size_t(r * kRoundSegments + s)], rings[size_t(r * kRoundSegments + n)],
                    rings[size_t((r + 1) * kRoundSegments + n)],
                    rings[size_t((r + 1) * kRoundSegments + s)], centre);
        }
    // Closes both ends with fans from the poles to the first and last ring. The winding is left to
    // addOutward.
    for (int s = 0; s < kRoundSegments; ++s) {
        int n = (s + 1) % kRoundSegments;
        addOutward(g, bottom, rings[size_t(s)], rings[size_t(n)], centre);
        int last = (count - 1) * kRoundSegments;
        addOutward(g, top, rings[size_t(last + s)], rings[size_t(last + n)], centre);
    }
}

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

void addMesh(InputGeometry& g, const Matrix4x4& m, const Mesh& mesh) {
    // The mesh's indices count from 0, so they are shifted past the vertices other shapes have
    // already added.
    int base = g.vertexCount();
    for (const Vector3& v : mesh.vertices) g.addVertex(m.MultiplyPoint3x4(v));
    bool mirrored = m.determinant() < 0;  // a mirror turns every face inside out
    int count = int(mesh.vertices.size());
    // Leftover indices that do not fill a triangle are ignored.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // A triangle with an index outside this mesh is dropped alone; shifted by `base` it could
        // otherwise point at another shape's vertices or past the end.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        if (mirrored) std::swap(b, c);
        g.addTriangle(base + a, base + b, base + c, kWalkableArea);
    }
}

void addCollider(InputGeometry& g, const Collider& c, const Transform& t) {
    Collider::Description d = c.describe();
    Matrix4x4 m = t.localToWorldMatrix();
    Vector3 s = t.lossyScale();
    Quaternion rot = t.rotation();
    // World-space centre for the round shapes. addBox takes the local centre instead, because it
    // applies the matrix itself.
    Vector3 centre = m.MultiplyPoint3x4(d.center);
    switch (d.shape) {
        case Collider::Shape::Box:
            addBox(g, m, d.center, d.size);
            break;
        case Collider::Shape::Sphere:
            // A sphere stays round under uneven scale by taking the largest factor, sign ignored:
            // scale (1, -3, 2) triples the radius.
            addRound(g, centre, rot, Vector3::up,
                     d.radius * std::max(maxAbs(s.x, s.y), std::fabs(s.z)), 0);
            break;
        case Collider::Shape::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            Vector3 dir = axis == 0 ? Vector3::right : axis == 1 ? Vector3::up : Vector3::forward;
            float along = std::fabs(s[axis]);
            // The two axes across the capsule, wrapping round: for axis 2 they are 0 and 1.
            float across = maxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = d.radius * across;
            // The height includes both caps, so the radius comes off each half: height 2 and
            // radius 0.5 leave 0.5. A capsule shorter than its caps (height 0.8) gives 0 and
            // becomes a sphere.
            float half = std::max(0.f, d.height * along * 0.5f - r);
            addRound(g, centre, rot, dir, r, half);
            break;
        }
        case Collider::Shape::Mesh:
            if (d.mesh) addMesh(g, m, *d.mesh);
            break;
    }
}

// Active by its own flag and its parents', without relying on the runtime having activated it.
bool activeChain(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

void addStaticObject(InputGeometry& g, const GameObject& go) {
    // Remembered so that a renderer showing the same Mesh object does not add its triangles a
    // second time. Disabled and trigger colliders are skipped before this is set, so they do not
    // keep the renderer's mesh out.
    const Mesh* colliderMesh = nullptr;
    for (Collider* c : go.GetComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        if (auto* mc = dynamic_cast<MeshCollider*>(c)) colliderMesh = mc->mesh();
        addCollider(g, *c, *go.transform());
    }
    if (auto* source = go.GetComponent<IMeshSource>()) {
        const Mesh* mesh = source->sharedMeshOf();
        if (mesh && mesh != colliderMesh) addMesh(g, go.transform()->localToWorldMatrix(), *mesh);
    }
}

void addLink(const OffMeshLink& link, std::vector<LinkInput>& links,
             std::vector<std::string>& warnings) {
    std::string where = link.gameObject()->path();
    Transform* a = link.startTransform.get();
    Transform* b = link.endTransform.get();
    // Both ends are needed for a position. When both are missing, the warning names
    // startTransform.
    if (!a || !b) {
        warnings.push_back(where + ": OffMeshLink has no " +
                           (a ? "endTransform" : "startTransform") +
                           "; it is left out of the navigation mesh");
        return;
    }
    // A bad area costs only a warning; the link is kept, and the same test below replaces the
    // value. Valid areas are 0 to 15.
    if (link.area < 0 || link.area >= NavMesh::kMaxAreas) {
        warnings.push_back(where + ": OffMeshLink area " + std::to_string(link.area) +
                           " is not 0.." + std::to_string(NavMesh::kMaxAreas - 1) +
                           "; using 2 (Jump)");
    }
    LinkInput in;
    in.start = a->position();
    in.end = b->position();
    in.biDirectional = link.biDirectional;
    in.area = (link.area < 0 || link.area >= NavMesh::kMaxAreas) ? 2 : link.area;
    in.link = const_cast<OffMeshLink*>(&link);
    in.where = where;
    links.push_back(std::move(in));
}

}  // namespace

int InputGeometry::addVertex(Vector3 v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    // The bounds grow with each vertex, whether or not a triangle uses it.
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
    return vertexCount() - 1;
}

// Appends to the three outputs without clearing them, so the caller decides what they start with.
void collectGeometry(const std::vector<GameObject*>& objects, InputGeometry& geometry,
                     std::vector<LinkInput>& links, std::vector<std::string>& warnings) {
    for (GameObject* go : objects) {
        if (!go || go->destroying() || !activeChain(go)) continue;
        if (go->isStatic()) addStaticObject(geometry, *go);
        for (OffMeshLink* link : go->GetComponents<OffMeshLink>())
            if (link->enabled()) addLink(*link, links, warnings);
    }
}

}  // namespace engine::nav
