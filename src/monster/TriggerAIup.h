#pragma once
// Spawns the monster: when the player enters, a copy of AIup appears at PlayerS, unrotated, and
// AIdell is switched off. It fires on every entry unless the level sets triggerEnter.
#include "platform/core/Engine.h"

class TriggerAIup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> AIup;    // the template of the monster
    engine::Ref<engine::GameObject> AIdell;  // switched off
    engine::Ref<engine::Transform> PlayerS;  // where the copy appears
    bool triggerEnter = false;               // set by the level: the trigger does nothing

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(TriggerAIup, FIELDS(AIup, AIdell, PlayerS, triggerEnter))
};
