/*
 * Collects quads as triangles and sends them to GL in batches that share a texture. init() must
 * succeed first; each layer is then begin(), the quad() calls and end(). A change of texture or
 * end() triggers flush(), which relies on the program, vertex array and buffer that begin() bound,
 * so other GL code must not rebind them in between. Outside a layer, quad() and end() do nothing.
 */
#include "platform/gl/Batch2D.h"

#include <algorithm>
#include <cstddef>

#include "platform/gl/GlApi.h"

namespace engine::gl {

namespace {

// Maps view units to clip space with y flipped: in an 800 x 600 view, (0, 0) becomes (-1, 1) and
// (400, 300) becomes (0, 0).
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

void setEnabled(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

uint8_t toByte(float c) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut
    // to 255.
    return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Batch2D::~Batch2D() {
    release();
}

// Zeroed names make a second call do nothing and ready() false; bufferBytes_ restarts because a
// new buffer has no store yet.
void Batch2D::release() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vbo_ = vao_ = 0;
    bufferBytes_ = 0;
}

bool Batch2D::ready() const {
    return program_.ready() && vao_ != 0;
}

bool Batch2D::init(std::string& error) {
    release();
    if (!program_.build("2D", kVertex, kFragment, error)) return false;
    program_.use();
    glUniform1i(program_.uniform("uTex"), 0);
    screenUniform_ = program_.uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Bound before the attribute calls, since each records the current array buffer in the vertex
    // array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes from 0..255 to the 0..1 the shader multiplies by.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          (void*)offsetof(Vertex, rgba));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
    return true;
}

void Batch2D::begin(int width, int height, float viewWidth, float viewHeight) {
    if (!ready()) return;
    drawing_ = true;
    texture_ = 0;
    vertices_.clear();
    // Read before the switches below change, so that end() can restore them.
    saved_ = {glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, glIsEnabled(GL_CULL_FACE) == GL_TRUE,
              glIsEnabled(GL_BLEND) == GL_TRUE};
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window keeps its own alpha: only colour is blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.use();
    // Kept at 1 or more because the shader divides by it.
    glUniform2f(screenUniform_, std::max(viewWidth, 1.0f), std::max(viewHeight, 1.0f));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
}

void Batch2D::quad(const Quad2D& q, Color tint, unsigned texture) {
    if (!drawing_ || tint.a <= 0) return;
    // The waiting quads belong to the old texture and must be drawn before it is replaced.
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    Vertex a{q.x0, q.y0, q.u0, q.v0, {}}, b{q.x1, q.y0, q.u1, q.v0, {}};
    Vertex c{q.x1, q.y1, q.u1, q.v1, {}}, d{q.x0, q.y1, q.u0, q.v1, {}};
    for (Vertex* v : {&a, &b, &c, &d})
        for (int i = 0; i < 4; ++i) v->rgba[i] = toByte(tint[i]);
    // Triangles a-b-c and a-c-d: six vertices of 20 bytes, so 120 bytes a quad.
    for (const Vertex& v : {a, b, c, a, c, d}) vertices_.push_back(v);
}

void Batch2D::flush() {
    if (vertices_.empty()) return;
    size_t bytes = vertices_.size() * sizeof(Vertex);
    bufferBytes_ = std::max(bytes, bufferBytes_);
    // Orphaning the store lets the driver keep drawing the last batch from the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    vertices_.clear();
}

void Batch2D::end() {
    if (!drawing_) return;
    flush();
    drawing_ = false;
    glBindVertexArray(0);
    setEnabled(GL_DEPTH_TEST, saved_.depthTest);
    setEnabled(GL_CULL_FACE, saved_.cullFace);
    setEnabled(GL_BLEND, saved_.blend);
}

}  // namespace engine::gl
