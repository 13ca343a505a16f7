#include "settings/FPSGames.h"

#include "settings/SettingsPrefs.h"

void FPSGames::Start() {
    applyStoredFrameRate();
}
