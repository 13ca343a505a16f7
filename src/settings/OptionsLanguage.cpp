/*
 * Switches the options screen's language behind a fade: picture out, wait, swap groups, store,
 * picture in.
 */
#include "settings/OptionsLanguage.h"

#include "flow/FadeInOut.h"
#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
constexpr float kFadeSpeed = 0.5f;  // of the fader, both ways
constexpr float kInBlack = 1;       // [s] from the tap to the switch
}  // namespace

Co OptionsLanguage::Choose() {
    playTouchSound(Sound, touchSound);
    FadeInOut::fadeDir = 1;
    FadeInOut::fadeSpeed = kFadeSpeed;
    co_await engine::wait(kInBlack);
    // One comparison per group leaves only the chosen language's group active.
    setActive(RUS, language() == Language::Russian);
    setActive(ENG, language() == Language::English);
    setActive(POR, language() == Language::Portuguese);
    PlayerPrefs::SetInt(settingsKey::NewLeng, int(language()));
    FadeInOut::fadeDir = -1;
    FadeInOut::fadeSpeed = kFadeSpeed;
    // The button is freed as the fade-in begins, not when it ends, so a new tap can interrupt it.
    finished();
}
