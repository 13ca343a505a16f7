/*
 * Shows the current preset at start and stores a new one on each menu choice.
 */
#include "settings/SettingsGlobal.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void SettingsGlobal::Start() {
    const int seting = storedPreset();
    // A negative result marks an unknown preset.
    if (qualityOfPreset(seting) >= 0)
        choose(seting);
    else
        showPreset(presetInForce());
}

void SettingsGlobal::choose(int seting) {
    PlayerPrefs::SetInt(settingsKey::seting, seting);
    showPreset(seting);
}
