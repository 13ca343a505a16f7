/*
 * Sets live engine values together with their stored counterparts, so the two agree.
 */
#include "settings/Ri.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void Ri::Start() {
    QualitySettings::SetQualityLevel(4);
    PlayerPrefs::SetInt(settingsKey::seting, 2);
    // After the quality level, whose own shadow distance would replace this zero.
    QualitySettings::shadowDistance = 0;
    PlayerPrefs::SetInt(settingsKey::shadow, 0);
}
