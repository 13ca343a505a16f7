#pragma once
// Raises onPlayerEnter when the player (tag "Player") enters its volume; code listens through
// OnPlayerEnter().
#include "platform/core/Engine.h"

namespace Utility {

class PlayerEnterTrigger : public engine::Behaviour {
public:
    engine::LevelEvent onPlayerEnter;
    engine::LevelEvent& OnPlayerEnter() { return onPlayerEnter; }

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(PlayerEnterTrigger, FIELDS(onPlayerEnter))
};

}  // namespace Utility
