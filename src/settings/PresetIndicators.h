#pragma once
// The preset family: the eight preset indicators, an ON object shown while its preset is the
// one in force and an OFF object shown while it is not, and what moves them. QallitySet shows
// the preset in force when it starts and writes nothing; a preset button's tap gives the touch
// sound, sets the engine quality level of its preset and the shadow distance (60 m when shadows
// are on), stores the preset and moves the indicators. SettingsGlobal (SettingsGlobal.h) is the
// 2D-UI menu over the same indicators.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class PresetIndicators : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LOWON, MediumON, HIGHON, ULTRAON;
    engine::Ref<engine::GameObject> LOWOFF, MediumOFF, HIGHONOFF, ULTRAOFF;

    // Shows the ON object of `seting` (1 Ultra .. 4 Low) and the OFF objects of the other three,
    // hiding the rest. Values outside 1..4 change nothing.
    void showPreset(int seting);

    ENGINE_REFLECT(PresetIndicators,
                   FIELDS(LOWON, MediumON, HIGHON, ULTRAON, LOWOFF, MediumOFF, HIGHONOFF, ULTRAOFF))

protected:
    PresetIndicators() = default;
    PresetIndicators(const PresetIndicators&) = default;
};

class QallitySet : public PresetIndicators {
public:
    void Start() override;
    ENGINE_REFLECT(QallitySet, BASE(PresetIndicators))
};

class PresetButton : public PresetIndicators {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on a tap
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    void OnPointerDown() override;

    ENGINE_REFLECT(PresetButton, BASE(PresetIndicators), FIELDS(touchSound, Sound))

protected:
    explicit PresetButton(int seting) : seting_(seting) {}
    PresetButton(const PresetButton&) = default;

private:
    int seting_;  // the preset stored, 1 Ultra .. 4 Low
};

// clang-format off
class Low    : public PresetButton { public: Low()    : PresetButton(4) {} ENGINE_REFLECT(Low, BASE(PresetButton)) };
class Medium : public PresetButton { public: Medium() : PresetButton(3) {} ENGINE_REFLECT(Medium, BASE(PresetButton)) };
class High   : public PresetButton { public: High()   : PresetButton(2) {} ENGINE_REFLECT(High, BASE(PresetButton)) };
class Ultra  : public PresetButton { public: Ultra()  : PresetButton(1) {} ENGINE_REFLECT(Ultra, BASE(PresetButton)) };
// clang-format on
