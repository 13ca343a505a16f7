/*
 * Prepares a material for dissolving and lowers its power frame by frame, while the caller keeps
 * the progress and decides when to stop.
 */
#include "scares/Dissolve.h"

using namespace engine;

namespace scares {

float dissolvePower(float sliceAmount) {
    // Progress 0 gives 0.65, and 0.2 is reached near -0.574, about 5.7 s at a speed of 0.1.
    return sliceAmount * 0.7833269f + 0.65f;
}

void beginDissolve(Material& m, const DissolveLook& look, bool randomOffset) {
    if (Shader* s = look.dissolveShader.get()) m.setShader(s);
    m.SetColor("_DissolveEmissionColor", look.dissolveEmissionColor);
    m.SetFloat("_DissolveEmissionThickness", -0.05f);
    m.SetTexture("_DissolveTex", look.dissolvePattern.get());
    if (randomOffset)
        m.SetTextureOffset("_DissolveTex",
                           {RandomF::Range(1.0f, 10.0f), RandomF::Range(1.0f, 10.0f)});
}

float stepDissolve(Material& m, float& sliceAmount, float dissolveSpeed) {
    sliceAmount -= Time::deltaTime * dissolveSpeed;
    m.SetFloat("_DissolvePower", dissolvePower(sliceAmount));
    return m.GetFloat("_DissolvePower");
}

}  // namespace scares
