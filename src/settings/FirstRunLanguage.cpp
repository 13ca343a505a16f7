/*
 * Stores the language and defaults before the fade, so they are already set when the next scene
 * loads.
 */
#include "settings/FirstRunLanguage.h"

#include "flow/FadeInOut.h"
#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
constexpr int kFirstRunFrameRate = 1;  // "FPS" choice: 30 fps
}

Co FirstRunLanguage::Choose() {
    PlayerPrefs::SetInt(settingsKey::Sen, 0);
    PlayerPrefs::SetInt(settingsKey::NewLeng, int(language()));
    PlayerPrefs::SetInt(settingsKey::LengSett, 1);
    Application::setTargetFrameRate(frameRateFor(kFirstRunFrameRate));
    PlayerPrefs::SetInt(settingsKey::FPS, kFirstRunFrameRate);
    bool loaded = false;
    co_await fadeOutAndLoad(*this, "st", &loaded);
    // After a successful load the button stays busy and ignores further taps; only a failed load
    // frees it.
    if (!loaded) finished();
}
