/*
 * Only reads "shadow"; the shadow distance is left as it is.
 */
#include "settings/ShadowsMenu.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void ShadowsMenu::Start() {
    showFor(PlayerPrefs::GetInt(settingsKey::shadow) != 0);
}
