/*
 * Collects the enabled image effects on a camera's object, keeping the order GetComponents
 * returns; no camera or no object gives an empty list.
 */
#include "platform/effects/Effects.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace engine {

std::vector<ImageEffect*> ImageEffect::on(const Camera* camera) {
    std::vector<ImageEffect*> out;
    if (!camera || !camera->gameObject()) return out;
    for (ImageEffect* e : camera->gameObject()->GetComponents<ImageEffect>())
        if (e->enabled()) out.push_back(e);
    return out;
}

}  // namespace engine
