/*
 * Applies stored settings at start; the level variant runs the base first, then sets shadows.
 */
#include "settings/FPSGames.h"

#include "settings/SettingsPrefs.h"

void FPSGames::Start() {
    applyStoredFrameRate();
}

void FPSLevel::Start() {
    FPSGames::Start();
    applyShadowDistance(kShadowsOnDistance);
}
