#pragma once
// The doll swap: half a second later the doll changes, a second after that the lamp goes out.
#include "platform/core/Engine.h"

class KuklaONOFF : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Kukla1, Kukla2, LampaON, LampaOFF;

    static constexpr float kDollSwaps = 0.5f, kLampOut = 1;  // [s] each after the one before

    engine::Co Kukla();

    ENGINE_REFLECT(KuklaONOFF, FIELDS(Kukla1, Kukla2, LampaON, LampaOFF), OPS(Kukla))
};
