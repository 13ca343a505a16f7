#pragma once
// The dissolve look every burning-away prop shares: the dissolve shader on a material with a
// glowing edge, and one formula from progress to the shader's power. The power falls from 0.65
// as `sliceAmount` falls from 0; below 0.2 nothing is left.
#include "platform/core/Engine.h"
#include "platform/render/Material.h"

namespace scares {

// The level-data fields of a dissolve, as the dissolving components carry them.
struct DissolveLook {
    engine::Ref<engine::Shader> dissolveShader;
    engine::Ref<engine::Texture> dissolvePattern;  // the noise that decides what burns first
    engine::Color dissolveEmissionColor;           // the burning edge
    float dissolveSpeed = 0.1f;                    // [1/s] how fast sliceAmount falls
    float sliceAmount = 0;                         // progress, from 0 down
};

constexpr float kDissolveGone = 0.2f;  // the power below which the object is burnt away

// Puts the dissolve shader, edge and pattern on the material; with `randomOffset` the pattern
// is shifted by 1..10 on each axis so that no two props burn alike.
void beginDissolve(engine::Material& m, const DissolveLook& look, bool randomOffset);
// Lowers the progress by a frame and sets "_DissolvePower"; returns the power the material now
// has (what a shader without the property reads as, 0, after its warning).
float stepDissolve(engine::Material& m, float& sliceAmount, float dissolveSpeed);
float dissolvePower(float sliceAmount);

}  // namespace scares
