/*
 * Runs an endless coroutine per lamp that alternates lit and dark phases, telling the models hook
 * about each change.
 */
#include "scares/FlickeringLamps.h"

#include "scares/ScareSteps.h"

using namespace engine;

void FlickeringLamp::Start() {
    if (Light* light = GetComponent<Light>())
        StartCoroutine(Flicker(Ref<Light>(light)));
    else
        scares::warnMissing(*this, *gameObject(), "Light");
}

float FlickeringLamp::phase() const {
    return RandomF::Range(minFlickerSpeed, maxFlickerSpeed);
}

Co FlickeringLamp::Flicker(Ref<Light> light) {
    while (Light* on = light.get()) {
        on->setEnabled(true);
        models(true);
        on->intensity = RandomF::Range(minLightIntensity, maxLightIntensity);
        co_await wait(phase());
        // The light may have been destroyed during the wait, so it is fetched again; the loop ends
        // if it is gone.
        Light* off = light.get();
        if (!off) break;
        off->setEnabled(false);
        models(false);
        co_await wait(phase());
    }
}

void FlickeringLampWithModels::models(bool lit) {
    setActive(Lamp, lit);
    setActive(LampOFF, !lit);
}
