#pragma once
// Meshes and textures on the GPU, uploaded once per asset and found again by its handle. A
// mesh or texture whose data cannot be drawn is replaced by a magenta placeholder, with one
// warning naming the asset.
#include <cstdint>
#include <unordered_map>

#include "platform/core/Object.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    bool placeholder = false;                // drawn in magenta
    int vertexCount = 0, triangleCount = 0;  // of the asset when uploaded (to notice a change)
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Makes the built-in white and magenta textures and the placeholder cube; needs a context.
    void init();
    void release();

    const GpuMesh& mesh(const Mesh& mesh);
    // The GL name to sample for `texture`: white when null, magenta when it cannot be drawn.
    unsigned texture(const Texture* texture);
    unsigned white() const { return white_; }
    unsigned magenta() const { return magenta_; }
    const GpuMesh& placeholderMesh() const { return placeholderMesh_; }

private:
    static uint64_t key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, unsigned> textures_;
    unsigned white_ = 0, magenta_ = 0;
    GpuMesh placeholderMesh_;
};

}  // namespace engine::gl
