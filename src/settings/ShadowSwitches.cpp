/*
 * Swaps the pair of shadow buttons, at start from the stored value and on a tap from the button's
 * own on_.
 */
#include "settings/ShadowSwitches.h"

#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void ShadowSwitches::showFor(bool shadowsOn) {
    setActive(ShadowON, !shadowsOn);
    setActive(ShadowOFF, shadowsOn);
}

void ShadowsMenu::Start() {
    showFor(PlayerPrefs::GetInt(settingsKey::shadow) != 0);
}

void ShadowButton::OnPointerDown() {
    playTouchSound(Sound, touchSound);
    // on_ is fixed at construction, so a repeated tap writes the same values again.
    QualitySettings::shadowDistance = on_ ? kShadowsOnDistance : 0;
    PlayerPrefs::SetInt(settingsKey::shadow, on_ ? 1 : 0);
    showFor(on_);
}
