#pragma once
// The two objects of the shadow buttons and of ShadowsMenu. Here the object left visible is the
// button for the other state: with shadows on, `ShadowOFF` shows and `ShadowON` hides.
#include "platform/core/Engine.h"

class ShadowSwitches : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ShadowON;   // the button that switches shadows on
    engine::Ref<engine::GameObject> ShadowOFF;  // the button that switches them off

    void showFor(bool shadowsOn);

    ENGINE_REFLECT(ShadowSwitches, FIELDS(ShadowON, ShadowOFF))

protected:
    ShadowSwitches() = default;
    ShadowSwitches(const ShadowSwitches&) = default;
};
