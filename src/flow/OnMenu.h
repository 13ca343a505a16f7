#pragma once
// Makes the save-slot menu a pause menu: Escape opens it on its main panel and stops the
// player's legs, and closes it again.
#include "flow/Menu.h"
#include "platform/core/Engine.h"

class OnMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MenuCanvas;  // the menu's canvas
    engine::Ref<Menu> _Menu;                     // whose highlight frame and panels it uses

    void Update() override;

    // Whether the menu was open before this frame's Escape: what the cursor follows, whichever
    // of the two runs first in the frame.
    bool wasOpenBeforeEscape() const;

    ENGINE_REFLECT(OnMenu, FIELDS(MenuCanvas, _Menu))

private:
    void open(engine::GameObject& canvas);
    void close(engine::GameObject& canvas);
    void setPlayerControl(bool on);

    int toggledFrame_ = -1;    // frame of the last toggle
    bool openBefore_ = false;  // the canvas state before it
    bool warnedNoPlayer_ = false;
};
