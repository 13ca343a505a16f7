#include "settings/SettingsGlobal.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void SettingsGlobal::Start() {
    const int seting = storedPreset();
    if (seting >= 1 && seting <= 4) choose(seting);
}

void SettingsGlobal::choose(int seting) {
    PlayerPrefs::SetInt(settingsKey::seting, seting);
    showPreset(seting);
}
