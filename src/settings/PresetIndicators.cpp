/*
 * Turns a preset number into the states of eight indicator objects, for a scene start and for a
 * button tap alike.
 */
#include "settings/PresetIndicators.h"

#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void PresetIndicators::showPreset(int seting) {
    if (seting < 1 || seting > 4) return;
    struct Pair {
        const Ref<GameObject>& on;
        const Ref<GameObject>& off;
    };
    // Ordered by preset number, since the loop reads entry preset - 1: preset 2 picks HIGHON and
    // HIGHONOFF.
    const Pair byPreset[] = {
        {ULTRAON, ULTRAOFF}, {HIGHON, HIGHONOFF}, {MediumON, MediumOFF}, {LOWON, LOWOFF}};
    for (int preset = 1; preset <= 4; ++preset) {
        const Pair& p = byPreset[preset - 1];
        setActive(p.on, preset == seting);
        setActive(p.off, preset != seting);
    }
}

void QallitySet::Start() {
    showPreset(presetInForce());
}

void PresetButton::OnPointerDown() {
    playTouchSound(Sound, touchSound);
    QualitySettings::SetQualityLevel(qualityOfPreset(seting_));
    // Must follow the quality level, which brings its own shadow distance and would replace this
    // one.
    applyShadowDistance(kShadowsOnDistance);
    PlayerPrefs::SetInt(settingsKey::seting, seting_);
    showPreset(seting_);
}
