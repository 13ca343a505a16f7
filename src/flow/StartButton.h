#pragma once
// The new-game button of the main menu (level-data name "Start"; the family of SceneButton.h).
// On touch, a device where a story was begun ("CON" 1) goes to the confirmation scene first; a
// fresh one ("CON" 0) goes straight to the loading scene of the intro. Any other "CON" does
// nothing.
#include "flow/SceneButton.h"

class StartButton : public SceneButtonWithSound {
public:
    StartButton() : SceneButtonWithSound(nullptr) {}

    // The scene a touch leads to for a "CON" value, or null when it leads nowhere.
    static const char* sceneFor(int con);

    ENGINE_REFLECT_AS(StartButton, "Start", BASE(SceneButtonWithSound))

protected:
    const char* sceneToLoad() const override;
};
