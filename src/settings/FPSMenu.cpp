/*
 * Sets the indicators from the stored choice without changing the frame rate itself.
 */
#include "settings/FPSMenu.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void FPSMenu::Start() {
    show30(PlayerPrefs::GetInt(settingsKey::FPS) == 1);
}
