#pragma once
// Many objects in one draw: renderers that share a mesh and a material are drawn together, each
// with its own matrices from a per-instance buffer. Software GL pays dearly per draw, so this is
// what keeps a room of thousands of props interactive.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Material;
}

namespace engine::gl {

struct GpuMesh;

// The attributes one instance feeds locations 4..10 of the scene passes with.
struct Instance {
    float model[16];   // object -> world, column-major
    float normal[12];  // inverse transpose of its 3x3, three columns padded to four floats
};
void fillInstance(const Matrix4x4& model, Instance& out);

struct DrawItem {
    const Material* material = nullptr;
    const GpuMesh* mesh = nullptr;
    bool receiveShadows = true;
    bool mirrored = false;  // negative scale: the triangles' winding turns over
    uint32_t instance = 0;  // index into the unsorted instance list
    float depth = 0;  // [m] in front of the camera: nearer first, so hidden pixels are skipped
};

inline bool sameDraw(const DrawItem& a, const DrawItem& b) {
    return a.material == b.material && a.mesh == b.mesh && a.receiveShadows == b.receiveShadows &&
           a.mirrored == b.mirrored;
}

// Sorts `items` so that equal draws are neighbours, each group near to far, and writes their
// instances into `ordered` in that order (item i's instance becomes ordered[i]).
void groupDraws(std::vector<DrawItem>& items, const std::vector<Instance>& instances,
                std::vector<Instance>& ordered);

class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void upload(const std::vector<Instance>& instances);
    // Points `mesh`'s vertex arrays at the instances from `first` on and binds them.
    void bind(const GpuMesh& mesh, uint32_t first) const;

private:
    unsigned vbo_ = 0;
};

// For draws without an instance buffer (particles, text): every vertex at the identity.
void identityInstance();

}  // namespace engine::gl
