/*
 * Turns a tap into one coroutine per button: the shared handler sets busy_ and starts the family's
 * Choose, which stores the language and fades. Both sequences free the button through finished(),
 * the first-run one only when loading fails.
 */
#include "settings/LanguageButtons.h"

#include "flow/FadeInOut.h"
#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
constexpr int kFirstRunFrameRate = 1;  // "FPS" choice: 30 fps
constexpr float kInBlack = 1;          // [s] from an options tap to the switch
}  // namespace

void LanguageButton::OnPointerDown() {
    if (busy_) return;
    // Set before the start, so that a sequence ending at once cannot have its release overwritten.
    busy_ = true;
    StartCoroutine(Choose());
}

Co FirstRunLanguage::Choose() {
    PlayerPrefs::SetInt(settingsKey::Sen, 0);
    PlayerPrefs::SetInt(settingsKey::NewLeng, int(language()));
    PlayerPrefs::SetInt(settingsKey::LengSett, 1);
    Application::setTargetFrameRate(frameRateFor(kFirstRunFrameRate));
    PlayerPrefs::SetInt(settingsKey::FPS, kFirstRunFrameRate);
    bool loaded = false;
    co_await fadeOutAndLoad(*this, "st", &loaded);
    if (!loaded) finished();
}

Co OptionsLanguage::Choose() {
    playTouchSound(Sound, touchSound);
    FadeInOut::fadeOut();
    // Waits before the switch, so the groups change a second into the fade-out rather than at the
    // tap.
    co_await wait(kInBlack);
    setActive(RUS, language() == Language::Russian);
    setActive(ENG, language() == Language::English);
    setActive(POR, language() == Language::Portuguese);
    PlayerPrefs::SetInt(settingsKey::NewLeng, int(language()));
    FadeInOut::fadeIn();
    finished();
}
