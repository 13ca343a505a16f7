#pragma once
// Passes a message at start: when its object becomes active and starts, TargetMessage is sent to
// Target (a receiver is not required). Puzzles and scares switch such objects on to reach
// other components.
#include <string>

#include "platform/core/Engine.h"

class TargetM : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    std::string TargetMessage;

    void Start() override;

    ENGINE_REFLECT(TargetM, FIELDS(Target, TargetMessage))
};
