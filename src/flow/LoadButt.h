#pragma once
// Shows the menu's load entry once any slot has ever been saved ("Sav" exists).
#include "platform/core/Engine.h"

class LoadButt : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TextLoad;  // the load entry

    void Start() override;

    ENGINE_REFLECT(LoadButt, FIELDS(TextLoad))
};
