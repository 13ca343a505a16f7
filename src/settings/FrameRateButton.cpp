/*
 * Applies a tapped frame-rate choice at once and stores it; the same choice_ drives cap,
 * preference and indicators, so they agree.
 */
#include "settings/FrameRateButton.h"

#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void FrameRateButton::OnPointerDown() {
    playTouchSound(Sound, touchSound);
    Application::setTargetFrameRate(frameRateFor(choice_));
    PlayerPrefs::SetInt(settingsKey::FPS, choice_);
    show30(choice_ == 1);
}
