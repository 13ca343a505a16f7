/*
 * Shows one of two looks by stored preset; smaller numbers are better, so 2 is high and 3 low.
 */
#include "settings/EffectSettingSS.h"

#include "settings/SettingsPrefs.h"

using namespace engine;

void EffectSettingSS::Start() {
    const int seting = storedPreset();
    if (seting < 1 || seting > 4) return;
    const bool high = seting <= 2;
    setActive(EffectHigth, high);
    setActive(EffectLow, !high);
}
