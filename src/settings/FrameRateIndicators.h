#pragma once
// The frame-rate family: four indicators, per choice an ON object shown while it is active and
// an OFF object shown while it is not, and what moves them. A button's tap gives the touch sound,
// caps the frame rate, stores the choice in "FPS" and moves the indicators; FPSMenu shows the
// stored choice when it starts ("FPS" 1 as 30 fps, anything else as "60").
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class FrameRateIndicators : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> FPSOFF30, FPSON30, FPSOFF60, FPSON60;

    // The 30 fps choice as active (else the "60" one).
    void show30(bool is30);

    ENGINE_REFLECT(FrameRateIndicators, FIELDS(FPSOFF30, FPSON30, FPSOFF60, FPSON60))

protected:
    FrameRateIndicators() = default;
    FrameRateIndicators(const FrameRateIndicators&) = default;
};

class FPSMenu : public FrameRateIndicators {
public:
    void Start() override;
    ENGINE_REFLECT(FPSMenu, BASE(FrameRateIndicators))
};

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
    int choice_;  // the "FPS" value stored; its cap is frameRateFor(choice_)
};

// clang-format off
class FPS30 : public FrameRateButton { public: FPS30() : FrameRateButton(1) {} ENGINE_REFLECT(FPS30, BASE(FrameRateButton)) };
class FPS60 : public FrameRateButton { public: FPS60() : FrameRateButton(2) {} ENGINE_REFLECT(FPS60, BASE(FrameRateButton)) };
// clang-format on
