#include "scares/FlickeringLamps.h"

#include "scares/ScareSteps.h"

using namespace engine;

void FlickeringLamp::Start() {
    if (Light* light = GetComponent<Light>())
        StartCoroutine(Flicker(*light));
    else
        scares::warnMissing(*this, *gameObject(), "Light");
}

float FlickeringLamp::phase() const {
    return RandomF::Range(minFlickerSpeed, maxFlickerSpeed);
}

Co FlickeringLamp::Flicker(Light& light) {
    for (;;) {
        light.setEnabled(true);
        models(true);
        light.intensity = RandomF::Range(minLightIntensity, maxLightIntensity);
        co_await wait(phase());
        light.setEnabled(false);
        models(false);
        co_await wait(phase());
    }
}

void FlickeringLampWithModels::models(bool lit) {
    setActive(Lamp, lit);
    setActive(LampOFF, !lit);
}
