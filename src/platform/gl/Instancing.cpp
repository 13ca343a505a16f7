/*
 * Packs per-object matrices, sorts the draws so that equal ones are neighbours, and feeds the
 * matrices to the shader as per-instance attributes. Callers fill instances, group them, upload
 * the ordered list and then bind a mesh at the index where its group starts. Draws without such a
 * buffer take constant identity attributes instead.
 */
#include "platform/gl/Instancing.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/gl/GlApi.h"
#include "platform/gl/GpuCache.h"

namespace engine::gl {

namespace {
constexpr GLuint kModelLocation = 4, kNormalLocation = 8;
}

void fillInstance(const Matrix4x4& model, Instance& out) {
    std::memcpy(out.model, model.m, sizeof out.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // scales the normal's x by 0.5.
    Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) out.normal[c * 4 + r] = n.m[c * 4 + r];
        out.normal[c * 4 + 3] = 0;
    }
}

void groupDraws(std::vector<DrawItem>& items, const std::vector<Instance>& instances,
                std::vector<Instance>& ordered) {
    // Comparing addresses gives no meaningful order, but it does bring equal draws together. The
    // keys before depth must match those in sameDraw(), or groups would be split.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.depth < b.depth;
    });
    ordered.resize(items.size());
    // Items keep their index into the unsorted list, so `ordered` must be a different vector from
    // `instances`.
    for (size_t i = 0; i < items.size(); ++i) ordered[i] = instances[items[i].instance];
}

InstanceBuffer::~InstanceBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void InstanceBuffer::upload(const std::vector<Instance>& instances) {
    // Created on first upload, so constructing the object needs no GL context.
    if (!vbo_) glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame, so the driver need not wait for the draws of the last one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

void InstanceBuffer::bind(const GpuMesh& mesh, uint32_t first) const {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer records the buffer bound at that moment, so this bind must come before
    // the loops.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Instance);
    // The group's start is built into the offsets. An Instance is 112 bytes, so with first = 3 the
    // base is 336 and model column 2 begins at 368.
    const size_t base = size_t(first) * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModelLocation + i);
        glVertexAttribPointer(kModelLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(Instance, model) + i * 16));
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kModelLocation + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(kNormalLocation + i);
        glVertexAttribPointer(kNormalLocation + i, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(Instance, normal) + i * 16));
        glVertexAttribDivisor(kNormalLocation + i, 1);
    }
}

void identityInstance() {
    // These constants apply only where the attribute array is disabled, so they have no effect on
    // a vertex array that bind() has set up.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttrib4f(kModelLocation + i, i == 0, i == 1, i == 2, i == 3);
    for (GLuint i = 0; i < 3; ++i) glVertexAttrib3f(kNormalLocation + i, i == 0, i == 1, i == 2);
}

}  // namespace engine::gl
