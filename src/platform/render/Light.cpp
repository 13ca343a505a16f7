/*
 * Keeps the shared list of enabled lights, which OnEnable adds to, OnDisable and the destructor
 * remove from, and allLights copies out.
 */
#include "platform/render/Light.h"

#include "platform/core/ComponentList.h"

namespace engine {

namespace {
media::ComponentList<Light, &Light::listSlot_>& lights() {
    static media::ComponentList<Light, &Light::listSlot_> list;
    return list;
}
}  // namespace

Light::~Light() {
    lights().remove(this);
}
void Light::OnEnable() {
    lights().add(this);
}
void Light::OnDisable() {
    lights().remove(this);
}

void Light::allLights(std::vector<Light*>& out) {
    // Cleared first, so a caller can reuse one vector between calls.
    out.clear();
    for (Light* l : lights().items())
        if (l) out.push_back(l);
}

std::vector<Light*> Light::allLights() {
    std::vector<Light*> out;
    allLights(out);
    return out;
}

}  // namespace engine
