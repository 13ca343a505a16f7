#pragma once
// A light-ray card: turned along the sun and tinted with it, its noise placed at random so
// that neighbouring cards differ.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"

class LightRays : public engine::Behaviour {
public:
    engine::Ref<engine::Light> Sun;
    bool AlignWithSunDirection = true;
    bool GetColorFromSun = false;
    std::string sunTag = "Sun";

    void Start() override;

    ENGINE_REFLECT(LightRays, FIELDS(Sun, AlignWithSunDirection, GetColorFromSun, sunTag))
};
