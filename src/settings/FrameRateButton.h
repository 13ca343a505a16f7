#pragma once
// The frame-rate button family: a tap gives the touch sound, caps the frame rate, stores the
// choice in "FPS" and moves the indicators.
//
// | member  | "FPS" | cap    |
// |---------|-------|--------|
// | `FPS30` | 1     | 30 fps |
// | `FPS60` | 2     | 50 fps |
#include "platform/audio/Audio.h"
#include "settings/FrameRateIndicators.h"

class FrameRateButton : public FrameRateIndicators {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on a tap
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    void OnPointerDown() override;

    ENGINE_REFLECT(FrameRateButton, BASE(FrameRateIndicators), FIELDS(touchSound, Sound))

protected:
    explicit FrameRateButton(int choice) : choice_(choice) {}
    FrameRateButton(const FrameRateButton&) = default;

private:
    int choice_;  // the "FPS" value stored: 1 or 2
};
