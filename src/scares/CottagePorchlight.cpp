/*
 * Keeps a light and the glow of its glass in step. Start finds both parts and reads the light's
 * state; toggle, reached from Update or a button, flips that state and passes it to the light and
 * then to the glass.
 */
#include "scares/CottagePorchlight.h"

#include "platform/input/Input.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kGlowOn = 8, kGlowOff = 0.0001f;  // linear emission of the glass
constexpr size_t kGlassSlot = 1;
}  // namespace

void CottagePorchlight::Start() {
    pointLight = GetComponentInChildren<Light>();
    r = GetComponent<Renderer>();
    // The light's real state replaces the level's isOn, so the first toggle reverses what is seen.
    // The glass keeps its material's own glow until then.
    if (Light* l = pointLight.get())
        isOn = l->enabled();
    else
        scares::warnMissing(*this, *gameObject(), "Light among its children");
}

void CottagePorchlight::Update() {
    if (playerInRange && Input::GetKeyDown(KeyCode::E)) toggle();
}

void CottagePorchlight::toggle() {
    if (AudioClip* click = lightSwitchSound.get())
        AudioSource::PlayClipAtPoint(click, transform()->position());
    Light* light = pointLight.get();
    // Without a light isOn stays as it was, though the click has already sounded.
    if (!light) return;
    isOn = !isOn;
    light->setEnabled(isOn);
    glass(isOn ? kGlowOn : kGlowOff);
}

void CottagePorchlight::glass(float linearGlow) {
    Renderer* renderer = r.get();
    Material* glassMaterial = renderer && renderer->materialCount() > kGlassSlot
                                  ? renderer->materials()[kGlassSlot]
                                  : nullptr;
    if (!glassMaterial) {
        scares::warnMissing(*this, *gameObject(), "renderer with a lamp-glass material (slot 1)");
        return;
    }
    const float g = ColorSpace::LinearToGammaSpace(linearGlow);
    const Color yellow = Color::yellow;
    const Color glow(yellow.r * g, yellow.g * g, yellow.b * g, yellow.a * g);
    glassMaterial->SetColor("_EmissionColor", glow);
    // Dynamic global illumination is told separately, as a changed material colour does not update
    // it.
    DynamicGI::SetEmissive(renderer, glow);
}
