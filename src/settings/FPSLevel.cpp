/*
 * Calls the base start for the frame rate, which the override would otherwise skip.
 */
#include "settings/FPSLevel.h"

#include "settings/SettingsPrefs.h"

void FPSLevel::Start() {
    FPSGames::Start();
    applyShadowDistance(kShadowsOnDistance);
}
