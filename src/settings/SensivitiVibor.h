#pragma once
// The look-sensitivity indicators: the chosen level's ON object and the other levels' OFF
// objects are shown, the rest hidden. Its operations only show; MouseLookPref stores the level.
#include "platform/core/Engine.h"

class SensivitiVibor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DefON, DefOFF, LowON, LowOFF;
    engine::Ref<engine::GameObject> MediumON, MediumOFF, HighON, HighOFF;

    // Shows the stored "Sen" level (0..3; other values change nothing).
    void Start() override;
    void deffaultB() { showLevel(0); }
    void LowB() { showLevel(1); }
    void MediumB() { showLevel(2); }
    void HightB() { showLevel(3); }

    ENGINE_REFLECT(SensivitiVibor,
                   FIELDS(DefON, DefOFF, LowON, LowOFF, MediumON, MediumOFF, HighON, HighOFF),
                   OPS(deffaultB, LowB, MediumB, HightB))

private:
    void showLevel(int level);  // 0 default .. 3 high
};
