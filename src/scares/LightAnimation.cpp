/*
 * Makes a light waver by repeated short drifts to random targets. Awake takes the light and the
 * first glowing object's emission colour, Start launches Drift, and each new intensity goes
 * through glow to the objects' materials.
 */
#include "scares/LightAnimation.h"

#include "scares/ScareSteps.h"

using namespace engine;

namespace {
Material* materialOf(const Ref<MeshRenderer>& r) {
    MeshRenderer* renderer = r.get();
    return renderer ? renderer->material() : nullptr;
}
}  // namespace

void LightAnimation::Awake() {
    LightIntensity = GetComponent<Light>();
    objectsAdded = !EmissiveObjects.empty();
    if (Material* first = objectsAdded ? materialOf(EmissiveObjects.front()) : nullptr)
        startColor = first->GetColor("_EmissionColor");
}

void LightAnimation::Start() {
    if (LightIntensity)
        StartCoroutine(Drift());
    else
        scares::warnMissing(*this, *gameObject(), "Light");
}

Co LightAnimation::Drift() {
    StartIntensity = LightIntensity.get()->intensity;
    // StartIntensity is read once, before the loop, so the drops do not add up: from 2 with
    // _randomIntensity 0.2, each target lies between 1.8 and 2. At _speed 5 a drift takes about
    // 0.2 s, and the next begins from the intensity reached.
    for (;;) {
        Light* light = LightIntensity.get();
        if (!light) co_return;
        const float from = light->intensity;
        const float to = StartIntensity - RandomF::Range(0.0f, _randomIntensity);
        for (float t = 0; t < 1; t += Time::deltaTime * _speed) {
            if (Light* l = LightIntensity.get()) {
                l->intensity = Mathf::Lerp(from, to, t);
                glow(l->intensity);
            }
            co_await nextFrame();
        }
        co_await nextFrame();
    }
}

void LightAnimation::glow(float intensity) {
    // Settled in Awake, so a list that was empty then gets no glow if it is filled later.
    if (!objectsAdded) return;
    const float g = ColorSpace::LinearToGammaSpace(intensity * intensityMultiplier);
    const Color c(startColor.r * g, startColor.g * g, startColor.b * g, startColor.a * g);
    for (const Ref<MeshRenderer>& r : EmissiveObjects)
        if (Material* m = materialOf(r)) m->SetColor("_EmissionColor", c);
}
