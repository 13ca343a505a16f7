#pragma once
// Dust and smoke tinted by the level's sun, so they match its light.
#include "platform/core/Engine.h"

class ParticlesAutoColor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Sun;  // the object tagged "Sun", found as it is created
    bool UseSunColor = true;

    void Awake() override;

    ENGINE_REFLECT(ParticlesAutoColor, FIELDS(Sun, UseSunColor))
};
