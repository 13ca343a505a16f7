/*
 * Toggles the panel from its current state, so changes made elsewhere are taken into account.
 */
#include "flow/PauseKey.h"

using namespace engine;

void PauseKey::Update() {
    if (!Input::GetKeyDown(key)) return;
    if (GameObject* panel = need(Pause)) panel->SetActive(!panel->activeSelf());
}
