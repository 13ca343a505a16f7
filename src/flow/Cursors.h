#pragma once
// The mouse cursor of the pause menu: hidden while playing, shown while the menu is open.
#include "flow/OnMenu.h"
#include "platform/core/Engine.h"

class Cursors : public engine::Behaviour {
public:
    engine::Ref<OnMenu> _OnMenu;  // the pause toggle whose canvas it follows

    void Start() override;
    // On Escape: the cursor shows when the menu was closed before the key, and hides when it
    // was open.
    void Update() override;

    ENGINE_REFLECT(Cursors, FIELDS(_OnMenu))
};
