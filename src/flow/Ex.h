#pragma once
// The exit button of a level's pause menu: its operation, bound to a UI button in the level
// data, shows the exit confirmation.
#include "platform/core/Engine.h"

class Ex : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Suda;  // the exit confirmation

    void ExiteG() { show(Suda); }

    ENGINE_REFLECT(Ex, FIELDS(Suda), OPS(ExiteG))
};
