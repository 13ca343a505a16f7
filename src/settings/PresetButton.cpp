/*
 * A tap applies the preset to the engine at once, stores it for later readers and then updates the
 * indicators.
 */
#include "settings/PresetButton.h"

#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void PresetButton::OnPointerDown() {
    playTouchSound(Sound, touchSound);
    QualitySettings::SetQualityLevel(quality_);
    applyShadowDistance(kShadowsOnDistance);
    PlayerPrefs::SetInt(settingsKey::seting, seting_);
    showPreset(seting_);
}
