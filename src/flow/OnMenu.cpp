/*
 * Flips the menu on Escape, with the canvas's own active state as the record of whether it is
 * open. Update notes the frame and the earlier state before it switches, and wasOpenBeforeEscape
 * answers from that note for the rest of the frame.
 */
#include "flow/OnMenu.h"

#include "platform/fps/FirstPersonController.h"
#include "platform/input/Input.h"

using namespace engine;

void OnMenu::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    GameObject* canvas = need(MenuCanvas);
    if (!canvas) return;
    toggledFrame_ = Time::frameCount;
    openBefore_ = canvas->activeSelf();
    if (openBefore_)
        close(*canvas);
    else
        open(*canvas);
}

bool OnMenu::wasOpenBeforeEscape() const {
    // With the menu closed, Escape in frame 50 stores false: a caller in frame 50 gets false, and
    // in frame 51 the canvas's state, true.
    if (toggledFrame_ == Time::frameCount) return openBefore_;
    const GameObject* canvas = MenuCanvas.get();
    return canvas && canvas->activeSelf();
}

void OnMenu::close(GameObject& canvas) {
    setPlayerControl(true);
    canvas.SetActive(false);
}

void OnMenu::open(GameObject& canvas) {
    setPlayerControl(false);
    Menu* menu = need(_Menu);
    if (menu) menu->resetObvod();
    canvas.SetActive(true);
    if (menu) menu->showMainPanelOnly();
}

void OnMenu::setPlayerControl(bool on) {
    GameObject* player = GameObject::FindWithTag("Player");
    auto* legs = player ? player->GetComponent<FirstPersonController>() : nullptr;
    if (legs) {
        legs->setEnabled(on);
        return;
    }
    // Warns once per component, not at each Escape.
    if (!warnedNoPlayer_)
        Log::warning("OnMenu on '" + gameObject()->path() +
                     "': no active object tagged \"Player\" with a FirstPersonController");
    warnedNoPlayer_ = true;
}
