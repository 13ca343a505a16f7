#pragma once
// The shadow button family: a tap gives the touch sound, sets the shadow distance, stores
// "shadow" and swaps the two buttons.
//
// | member      | distance | "shadow" |
// |-------------|----------|----------|
// | `ShadowON`  | 60 m     | 1        |
// | `ShadowOFF` | 0        | 0        |
#include "platform/audio/Audio.h"
#include "settings/ShadowSwitches.h"

class ShadowButton : public ShadowSwitches {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on a tap
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    void OnPointerDown() override;

    ENGINE_REFLECT(ShadowButton, BASE(ShadowSwitches), FIELDS(touchSound, Sound))

protected:
    explicit ShadowButton(bool on) : on_(on) {}
    ShadowButton(const ShadowButton&) = default;

private:
    bool on_;  // switches shadows on
};
