/*
 * Turns a ray card to the rotation of the tagged sun, tints it if asked and shifts its noise by a
 * random offset, all once in Start.
 */
#include "scares/LightRays.h"

#include "platform/render/Renderer.h"
#include "scares/ScareSteps.h"

using namespace engine;

void LightRays::Start() {
    auto* renderer = GetComponent<MeshRenderer>();
    Material* m = renderer ? renderer->material() : nullptr;
    // Tested before the turn, so a card without a material keeps its rotation as well.
    if (!m) {
        scares::warnMissing(*this, *gameObject(), "MeshRenderer with a material");
        return;
    }
    if (AlignWithSunDirection)
        if (GameObject* sun = GameObject::FindWithTag(sunTag)) {
            Sun = sun->GetComponent<Light>();
            transform()->setRotation(sun->transform()->rotation());
            if (GetColorFromSun && Sun) m->setColor(Sun.get()->color);
        }
    m->SetTextureOffset("_Noise", {RandomF::Range(0.0f, 1.0f), RandomF::Range(0.0f, 1.0f)});
}
