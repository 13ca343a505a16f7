/*
 * Shows one of two marks, from a single read of the stored switch at start.
 */
#include "settings/HorrorMarks.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void HorrorMarks::Start() {
    const bool on = PlayerPrefs::GetInt(settingsKey::CameraHoror) == 1;
    setActive(OnMark, on);
    setActive(OffMark, !on);
}
