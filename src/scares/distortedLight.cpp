/*
 * Sums frame time and swaps the light between its starting colour and distortColor whenever the
 * sum reaches blinkFrequency.
 */
#include "scares/distortedLight.h"

#include "scares/ScareSteps.h"

using namespace engine;

void distortedLight::Start() {
    myLight = GetComponent<Light>();
    if (Light* l = myLight.get())
        baseColor = l->color;
    else
        scares::warnMissing(*this, *gameObject(), "Light");
}

void distortedLight::Update() {
    Light* light = myLight.get();
    if (!light) return;
    blinkIterator += Time::deltaTime;
    if (blinkIterator < blinkFrequency) return;
    // With blinkFrequency 1 the head start is 0 to 0.5, so the next swap comes 0.5 to 1 s later.
    blinkIterator = RandomF::Range(0.0f, blinkFrequency) / 2;
    light->color = light->color != distortColor ? distortColor : baseColor;
}
