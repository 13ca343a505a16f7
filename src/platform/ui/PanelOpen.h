#pragma once
// Level data's way to say "a panel is open": put it on a menu panel's object, and while that
// object is active (and this enabled) the pointer is freed from mouse look and the player holds
// still (see Input::setPanelOpen, which code uses directly).
#include "platform/core/FieldTraits.h"

namespace engine {

class PanelOpen : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(PanelOpen)
};

}  // namespace engine
