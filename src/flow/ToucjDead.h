#pragma once
// The death scene's touch prompt: a touch or click on its collider switches on `LoadMenu`, the
// object whose DeadLevelE takes the player back into play.
#include "platform/core/Engine.h"

class ToucjDead : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LoadMenu;  // switched on by the touch

    void OnPointerDown() override { show(LoadMenu); }

    ENGINE_REFLECT(ToucjDead, FIELDS(LoadMenu))
};
