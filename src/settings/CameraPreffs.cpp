/*
 * Reads the preference once at start, so a later change shows only after another start.
 */
#include "settings/CameraPreffs.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void CameraPreffs::Start() {
    const bool ready = PlayerPrefs::GetInt(settingsKey::CameraONOFF) == 1;
    setActive(CameraRedy, ready);
    setActive(CameraNOT, !ready);
}
