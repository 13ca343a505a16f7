#pragma once
// A light that blinks between its own colour and a distorted one at random intervals of half
// to one blinkFrequency.
#include "platform/core/Engine.h"
#include "platform/render/Light.h"

class distortedLight : public engine::Behaviour {
public:
    engine::Color distortColor = engine::Color::white;
    engine::Color baseColor;   // the light's own, taken as it starts
    float blinkFrequency = 1;  // [s] the longest interval
    float blinkIterator = 0;   // [s] since the last blink, from a random head start
    engine::Ref<engine::Light> myLight;

    void Start() override;
    void Update() override;

    ENGINE_REFLECT(distortedLight,
                   FIELDS(distortColor, baseColor, blinkFrequency, blinkIterator, myLight))
};
