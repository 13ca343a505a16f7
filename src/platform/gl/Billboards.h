#pragma once
// Quads built on the CPU each frame: particles facing the camera and 3D text.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace engine {
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace engine::gl {

struct QuadVertex {
    float p[3];
    float n[3];
    float uv[2];
    float c[4];
};

// Two triangles per live particle, square and facing the camera, whose right and up
// directions [world, unit] are given.
void appendParticleQuads(const ParticleSystem& system, Vector3 cameraRight, Vector3 cameraUp,
                         std::vector<QuadVertex>& out);

// The text in the object's local x-y plane (read looking down its +z), placed by its anchor,
// lines aligned; a line of characterSize 1 at the default font size is 1.3 m tall. Characters
// outside printable ASCII are skipped by the built-in font.
void appendTextQuads(const TextMesh& text, const Matrix4x4& localToWorld,
                     std::vector<QuadVertex>& out);

}  // namespace engine::gl
