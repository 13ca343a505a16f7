#pragma once
// A figure that burns away from the moment the scene starts; its material already carries the
// dissolve shader.
#include "platform/core/Engine.h"

class DissolveOnSceneLoad : public engine::Behaviour {
public:
    float dissolveSpeed = 0.1f;  // [1/s]
    float sliceAmount = 0;
    bool dissolve = true;

    void Update() override;

    ENGINE_REFLECT(DissolveOnSceneLoad, FIELDS(dissolveSpeed, sliceAmount, dissolve))
};
