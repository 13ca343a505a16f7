#pragma once
// The eight preset indicators shared by the preset buttons and the settings menus: an ON object
// shown while its preset is the active one, an OFF object shown while it is not.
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
