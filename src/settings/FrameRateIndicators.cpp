/*
 * Keeps four indicators in step with one choice, whether it comes from the stored value at start
 * or from a tap.
 */
#include "settings/FrameRateIndicators.h"

#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

// One flag drives both pairs, so they cannot disagree: true shows FPSON30 and FPSOFF60.
void FrameRateIndicators::show30(bool is30) {
    setActive(FPSON30, is30);
    setActive(FPSOFF30, !is30);
    setActive(FPSON60, !is30);
    setActive(FPSOFF60, is30);
}

void FPSMenu::Start() {
    show30(PlayerPrefs::GetInt(settingsKey::FPS) == 1);
}

void FrameRateButton::OnPointerDown() {
    playTouchSound(Sound, touchSound);
    Application::setTargetFrameRate(frameRateFor(choice_));
    PlayerPrefs::SetInt(settingsKey::FPS, choice_);
    show30(choice_ == 1);
}
