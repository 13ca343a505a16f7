#pragma once
// A light whose intensity drifts at random below where it started, with the emission of its
// glowing objects following it.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

class LightAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Light> LightIntensity;  // its own, taken when created
    float StartIntensity = 0;                   // the light's, when the animation starts
    float _speed = 5;                           // [1/s] drifts per second
    float _randomIntensity = 0.2f;              // the largest drop below StartIntensity
    float intensityMultiplier = 1;
    std::vector<engine::Ref<engine::MeshRenderer>> EmissiveObjects;
    engine::Color startColor;  // the emission of the first emissive object
    bool objectsAdded = false;

    void Awake() override;
    void Start() override;

    ENGINE_REFLECT(LightAnimation,
                   FIELDS(LightIntensity, StartIntensity, _speed, _randomIntensity,
                          intensityMultiplier, EmissiveObjects, startColor, objectsAdded))

private:
    engine::Co Drift();
    void glow(float intensity);
};
