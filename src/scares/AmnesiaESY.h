#pragma once
// A one-second blackout through the screen fader as it starts: darker for a second, then
// clearing at the fader's usual speed.
#include "platform/core/Engine.h"

class AmnesiaESY : public engine::Behaviour {
public:
    void Start() override;

    ENGINE_REFLECT(AmnesiaESY)

private:
    engine::Co Blackout();
};
