/*
 * Passes the stored number on unchecked; showPreset ignores one outside 1..4.
 */
#include "settings/QallitySet.h"

#include "settings/SettingsPrefs.h"

void QallitySet::Start() {
    showPreset(storedPreset());
}
