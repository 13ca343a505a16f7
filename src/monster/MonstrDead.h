#pragma once
// The monster reaches a place: the first time something tagged "Monstr" enters, onl is switched
// on and offl off (the level's death sequence, say), and the volume goes.
#include "platform/core/Engine.h"

class MonstrDead : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onl;
    engine::Ref<engine::GameObject> offl;
    bool triggerEnter = false;  // set once it has fired

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(MonstrDead, FIELDS(onl, offl, triggerEnter))
};
