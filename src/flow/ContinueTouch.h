#pragma once
// The continue button (the family of SceneButton.h): plays the touch sound, fades out and loads
// the continue loader's scene "Continue".
#include "flow/SceneButton.h"
#include "platform/audio/Audio.h"

class ContinueTouch : public SceneButton {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on touch
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    ContinueTouch() : SceneButton("Continue") {}

    ENGINE_REFLECT(ContinueTouch, BASE(SceneButton), FIELDS(touchSound, Sound))

protected:
    void onTouch() override;
};
