#pragma once
// The settings menu of the 2D UI (the family of PresetIndicators.h): its operations only store
// the preset and move the indicators, silently; the next scene's initialisers apply it.
#include "settings/PresetIndicators.h"

class SettingsGlobal : public PresetIndicators {
public:
    // A stored preset 1..4 is written back and shown; without one the preset in force is shown
    // and nothing is written.
    void Start() override;

    void LOW() { choose(4); }
    void MEDIUM() { choose(3); }
    void HIGTHS() { choose(2); }
    void ULTRA() { choose(1); }

    ENGINE_REFLECT(SettingsGlobal, BASE(PresetIndicators), OPS(LOW, MEDIUM, HIGTHS, ULTRA))

private:
    void choose(int seting);  // writes "seting" and shows it
};
