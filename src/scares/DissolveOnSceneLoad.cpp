/*
 * Lowers the dissolve power every frame until it passes a floor, about 14.7 s with the defaults.
 */
#include "scares/DissolveOnSceneLoad.h"

#include "platform/render/Renderer.h"
#include "scares/Dissolve.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kDone = -0.5f;  // the power where it stops lowering
}

void DissolveOnSceneLoad::Update() {
    if (!dissolve) return;
    auto* renderer = GetComponent<Renderer>();
    Material* m = renderer ? renderer->material() : nullptr;
    if (!m) {
        scares::warnMissing(*this, *gameObject(), "Renderer");
        // Switched off so that the warning is not repeated every frame.
        dissolve = false;
        return;
    }
    if (scares::stepDissolve(*m, sliceAmount, dissolveSpeed) < kDone) dissolve = false;
}
