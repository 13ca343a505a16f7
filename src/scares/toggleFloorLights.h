#pragma once
// A trigger volume that swaps two groups of floor lights each time the player walks in.
#include "platform/core/Engine.h"

class toggleFloorLights : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> floorToActivate, floorToDeactivate;

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(toggleFloorLights, FIELDS(floorToActivate, floorToDeactivate))
};
