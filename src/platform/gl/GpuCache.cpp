#include "platform/gl/GpuCache.h"

#include <cstddef>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Mesh.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlTexture.h"
#include "platform/render/Material.h"

namespace engine::gl {

namespace {

// Interleaved: position, normal, uv.
struct Vertex {
    // Eight floats, 32 bytes; upload() describes this layout to GL as attributes 0, 1 and 2, so a
    // change here needs one there.
    float p[3], n[3], uv[2];
};

// Normals and uv may be missing, but if present there must be one per vertex, because upload()
// reads them by vertex index. Each triangle index is checked too: with 4 vertices only 0 to 3
// pass, so neither normalsOf() nor the GPU reads past the end.
bool meshDrawable(const Mesh& m) {
    if (m.vertices.empty() || m.triangles.empty() || m.triangles.size() % 3 != 0) return false;
    if (!m.normals.empty() && m.normals.size() != m.vertices.size()) return false;
    if (!m.uv.empty() && m.uv.size() != m.vertices.size()) return false;
    for (int i : m.triangles)
        if (i < 0 || size_t(i) >= m.vertices.size()) return false;
    return true;
}

// Area-weighted face normals where the mesh brings none.
std::vector<Vector3> normalsOf(const Mesh& m) {
    if (!m.normals.empty()) return m.normals;
    std::vector<Vector3> n(m.vertices.size(), Vector3::zero);
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        // Clockwise seen from outside in left-handed axes: (b - a) x (c - a) points outwards.
        Vector3 face = Vector3::Cross(m.vertices[size_t(b)] - m.vertices[size_t(a)],
                                      m.vertices[size_t(c)] - m.vertices[size_t(a)]);
        // The cross product's length is twice the triangle's area, so leaving it unnormalised
        // makes large faces weigh more at shared vertices.
        for (int i : {a, b, c}) n[size_t(i)] += face;
    }
    for (Vector3& v : n) v = v.normalized();
    return n;
}

GpuMesh upload(const Mesh& m) {
    std::vector<Vector3> normals = normalsOf(m);
    std::vector<Vertex> verts(m.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vector3 p = m.vertices[i], n = normals[i];
        Vector2 uv = m.uv.empty() ? Vector2{0, 0} : m.uv[i];
        verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is recorded in the bound vertex array, so it has to follow
    // glBindVertexArray and must not be undone before that array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * sizeof(int)),
                 m.triangles.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, p));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, n));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindVertexArray(0);
    g.indexCount = int(m.triangles.size());
    g.vertexCount = int(m.vertices.size());
    g.triangleCount = int(m.triangles.size() / 3);
    return g;
}

void freeMesh(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Zeroed names make a second call harmless. This also clears the placeholder flag.
    g = {};
}

GLint wrapOf(TextureWrapMode w) {
    switch (w) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

unsigned makeTexture(int w, int h, const uint8_t* rgba, TextureWrapMode wrap, FilterMode filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Texture2D rows run from the top; GL's from the bottom. Meshes' uv (0,0) is the bottom-left,
    // so the rows are uploaded as they are and sampled with v flipped in the shader.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    bool point = filter == FilterMode::Point;
    bool mips = filter == FilterMode::Trilinear;
    // Only trilinear filtering reads smaller levels. A minifying filter that expects mipmaps
    // without having them would make the texture incomplete, so both depend on `mips`.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    setSampling(point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR),
                point ? GL_NEAREST : GL_LINEAR, wrapOf(wrap));
    return t;
}

unsigned solid(uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t px[4] = {r, g, b, 255};
    return makeTexture(1, 1, px, TextureWrapMode::Repeat, FilterMode::Point);
}

}  // namespace

GpuCache::~GpuCache() {
    release();
}

// Needs a current context. Call release() before running it again, or the names held here are
// overwritten without being freed.
void GpuCache::init() {
    white_ = solid(255, 255, 255);
    magenta_ = solid(255, 0, 255);
    placeholderMesh_ = upload(*Mesh::primitive(PrimitiveType::Cube));
    placeholderMesh_.placeholder = true;
}

// Entries marked as placeholders own no buffers, and failed textures all hold the name magenta_.
// Both are skipped in the loops, and the shared objects are freed once afterwards.
void GpuCache::release() {
    for (auto& [k, g] : meshes_)
        if (!g.placeholder) freeMesh(g);
    meshes_.clear();
    for (auto& [k, t] : textures_)
        if (t != magenta_) glDeleteTextures(1, &t);
    textures_.clear();
    freeMesh(placeholderMesh_);
    if (white_) glDeleteTextures(1, &white_);
    if (magenta_) glDeleteTextures(1, &magenta_);
    white_ = magenta_ = 0;
}

const GpuMesh& GpuCache::mesh(const Mesh& m) {
    auto [it, fresh] = meshes_.try_emplace(key(m.id()));
    GpuMesh& g = it->second;
    // Compares counts only: a mesh that goes from 24 to 30 vertices is uploaded again. Placeholder
    // entries are left out, so a rejected mesh is neither checked nor reported again.
    bool changed =
        !fresh && !g.placeholder &&
        (g.vertexCount != int(m.vertices.size()) || g.triangleCount != int(m.triangles.size() / 3));
    if (!fresh && !changed) return g.placeholder ? placeholderMesh_ : g;
    // The old buffers must go first, because the upload below overwrites their names.
    if (changed) freeMesh(g);
    if (!meshDrawable(m)) {
        Log::warning("renderer: the model '" + m.assetName +
                     "' has no drawable triangles; drawn as a magenta placeholder");
        g.placeholder = true;
        return placeholderMesh_;
    }
    g = upload(m);
    return g;
}

unsigned GpuCache::texture(const Texture* t) {
    // No texture at all is a normal case and gives the white pixel, without a warning.
    if (!t) return white_;
    auto [it, fresh] = textures_.try_emplace(key(t->id()));
    if (!fresh) return it->second;
    auto* t2 = dynamic_cast<const Texture2D*>(t);
    // Four bytes per pixel: a 2 x 2 picture must have exactly 16, or glTexImage2D would read past
    // the end. A texture that is not a Texture2D fails the cast and counts as having no picture.
    bool ok = t2 && t2->width > 0 && t2->height > 0 &&
              t2->pixels.size() == size_t(t2->width) * size_t(t2->height) * 4;
    if (!ok) {
        Log::warning("renderer: the texture '" + t->assetName +
                     "' has no picture to draw; drawn as a magenta placeholder");
        // Storing the shared name makes later calls return early, so the warning appears once per
        // texture.
        it->second = magenta_;
        return magenta_;
    }
    it->second =
        makeTexture(t2->width, t2->height, t2->pixels.data(), t2->wrapMode, t2->filterMode);
    return it->second;
}

}  // namespace engine::gl
