#pragma once
// A trigger volume that swaps two objects the first time the player walks in, then switches
// its own object off.
#include "platform/core/Engine.h"

class TT : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onl, offl;  // shown and hidden
    bool triggerEnter = false;                  // the player has been in

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(TT, FIELDS(onl, offl, triggerEnter))
};
