/*
 * Switches the face's colour on pointer events and puts it back on exit or disable.
 */
#include "platform/ui/HoverLook.h"

namespace engine {

namespace {
constexpr const char* kColour = "_Color";
}

Material* HoverLook::faceMaterial() {
    if (!face) face = GetComponentInChildren<Renderer>();
    Renderer* r = face.get();
    // Tested on the shared material, so material() is reached only when there is a colour to
    // change.
    if (!r || !r->sharedMaterial() || !r->sharedMaterial()->HasProperty(kColour)) return nullptr;
    return r->material();
}

void HoverLook::light(bool on) {
    if (on == lit_) return;
    Material* m = faceMaterial();
    if (!m) return;
    // Saved only on the unlit-to-lit change, so normal_ cannot pick up the hover colour.
    if (on) normal_ = m->GetColor(kColour);
    m->SetColor(kColour, on ? hoverColor : normal_);
    lit_ = on;
}

void HoverLook::OnPointerEnter() {
    if (isActiveAndEnabled()) light(true);
}

void HoverLook::OnPointerExit() {
    light(false);
}

void HoverLook::OnDisable() {
    light(false);
}

}  // namespace engine
