#pragma once
// The preset button family: a tap gives the touch sound, sets the engine quality level and the
// shadow distance (60 m when shadows are on), stores the preset and moves the indicators.
//
// | member   | quality | "seting" |
// |----------|---------|----------|
// | `Low`    | 0       | 4        |
// | `Medium` | 3       | 3        |
// | `High`   | 4       | 2        |
// | `Ultra`  | 5       | 1        |
#include "platform/audio/Audio.h"
#include "settings/PresetIndicators.h"

class PresetButton : public PresetIndicators {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on a tap
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    void OnPointerDown() override;

    ENGINE_REFLECT(PresetButton, BASE(PresetIndicators), FIELDS(touchSound, Sound))

protected:
    PresetButton(int quality, int seting) : quality_(quality), seting_(seting) {}
    PresetButton(const PresetButton&) = default;

private:
    int quality_;  // engine quality level 0..5
    int seting_;   // the preset stored, 1..4
};
