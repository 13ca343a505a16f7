/*
 * Picks the scene from "CON" at the time of the touch.
 */
#include "flow/StartButton.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

const char* StartButton::sceneFor(int con) {
    if (con == 1) return "ContinueStop";
    if (con == 0) return "Load1";
    // Null makes OnPointerDown return before it sets busy_.
    return nullptr;
}

const char* StartButton::sceneToLoad() const {
    return sceneFor(PlayerPrefs::GetInt("CON"));
}
