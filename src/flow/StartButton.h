#pragma once
// The new-game button of the main menu (level-data name "Start"). On touch, a device where a
// story was begun ("CON" 1) goes to the confirmation scene first; a fresh one ("CON" 0) goes
// straight to the loading scene of the intro. Any other "CON" does nothing.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class StartButton : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on touch
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    // The scene a touch leads to for a "CON" value, or null when it leads nowhere.
    static const char* sceneFor(int con);

    // A touch while the scene change is under way is ignored, so one touch loads one scene.
    void OnPointerDown() override;

    ENGINE_REFLECT_AS(StartButton, "Start", FIELDS(touchSound, Sound))

private:
    engine::Co Go(const char* scene);
    bool busy_ = false;  // a touch's sequence is running
};
