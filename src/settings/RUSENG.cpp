/*
 * Translates the stored language number into the visibility of three objects.
 */
#include "settings/RUSENG.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/Language.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void RUSENG::Start() {
    const int stored = PlayerPrefs::GetInt(settingsKey::NewLeng);
    // Checked before the cast, so a number that names no language returns here and leaves the
    // objects untouched.
    if (stored < int(Language::Russian) || stored > int(Language::Portuguese)) return;
    const Language language = Language(stored);
    setActive(thisObjectRU, language == Language::Russian);
    setActive(thisObjectENG, language == Language::English);
    setActive(thisObjectPOR, language == Language::Portuguese);
}
