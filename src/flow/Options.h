#pragma once
// Switches the main menu between two views behind a fade: the view shown (`CAM2`) appears while
// the screen is black, then the one left (`CAM1`) goes. The same component with the views swapped
// in the level data serves to go back.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class Options : public engine::Behaviour {
public:
    static constexpr float kWaitInBlack = 1;  // [s] scaled; about the time the fade-out takes

    engine::Ref<engine::GameObject> CAM1;   // the view that is left
    engine::Ref<engine::GameObject> CAM2;   // the view that is shown
    engine::Ref<engine::GameObject> Buttn;  // this button; its collider is off during the switch
    engine::Ref<engine::AudioClip> touchSound;
    engine::Ref<engine::GameObject> Sound;  // the object whose audio source plays touchSound

    // A touch during the switch is ignored.
    void OnPointerDown() override;

    ENGINE_REFLECT(Options, FIELDS(CAM1, CAM2, Buttn, touchSound, Sound))

private:
    engine::Co Switch();
    bool busy_ = false;
};
