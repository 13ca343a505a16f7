#pragma once
// A trigger volume that works once: the first time the player enters it, it runs its event and
// destroys its own object. A save-slot registry lists such triggers, so that loading a slot
// removes the ones already used.
#include <string>

#include "platform/core/Engine.h"

class OneShotTrigger : public engine::Behaviour {
public:
    std::string playerTag = "Player";  // the tag of what sets it off
    engine::LevelEvent onEnter;        // run once, as the player enters

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(OneShotTrigger, FIELDS(playerTag, onEnter))

private:
    bool used_ = false;  // entered already; the object goes at the end of the frame
};
