#pragma once
// Switches ENDGame on when it starts (END, also for the level's events).
#include "platform/core/Engine.h"

class MonstrEND : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ENDGame;

    void Start() override { END(); }
    void END();

    ENGINE_REFLECT(MonstrEND, FIELDS(ENDGame), OPS(END))
};
