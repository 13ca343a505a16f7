#pragma once
// Lamps that flicker on and off at random for ever: each on phase gets a brightness of its own,
// and each phase lasts a random time. The members with lamp models swap the lit and the unlit
// model with the light.
#include "platform/core/Engine.h"
#include "platform/render/Light.h"

class FlickeringLamp : public engine::Behaviour {
public:
    float minFlickerSpeed = 0.01f, maxFlickerSpeed = 0.1f;  // [s] of each on and off phase
    float minLightIntensity = 0, maxLightIntensity = 1;     // drawn for each on phase

    void Start() override;

    ENGINE_REFLECT(FlickeringLamp,
                   FIELDS(minFlickerSpeed, maxFlickerSpeed, minLightIntensity, maxLightIntensity))

protected:
    FlickeringLamp() = default;
    FlickeringLamp(const FlickeringLamp&) = default;
    virtual void models(bool /*lit*/) {}

private:
    engine::Co Flicker(engine::Ref<engine::Light> light);
    float phase() const;
};

class FlickeringLampWithModels : public FlickeringLamp {
public:
    engine::Ref<engine::GameObject> Lamp, LampOFF;  // the lit and the unlit model

    ENGINE_REFLECT(FlickeringLampWithModels, BASE(FlickeringLamp) FIELDS(Lamp, LampOFF))

protected:
    FlickeringLampWithModels() = default;
    FlickeringLampWithModels(const FlickeringLampWithModels&) = default;
    void models(bool lit) override;
};

// clang-format off
class LightFlicker    : public FlickeringLampWithModels { public: ENGINE_REFLECT(LightFlicker, BASE(FlickeringLampWithModels)) };
class LightFlickerNew : public FlickeringLampWithModels { public: ENGINE_REFLECT(LightFlickerNew, BASE(FlickeringLampWithModels)) };
class Lamp            : public FlickeringLamp           { public: ENGINE_REFLECT(Lamp, BASE(FlickeringLamp)) };
// clang-format on
