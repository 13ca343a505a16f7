/*
 * Keeps the stored "shadow", the visible object and the engine's shadow distance in step on a tap.
 * Start restores only the visible object and leaves the distance alone. Switching on sets its
 * distance through the virtual setOnDistance, so the Toon class replaces that one step and
 * inherits the rest.
 */
#include "settings/ShadowMenuNGUI.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
struct PresetDistance {
    int seting;
    float distance;  // [m]
};
constexpr PresetDistance kToonDistances[] = {{4, 13}, {3, 18}, {2, 25}, {1, 30}};
}  // namespace

void ShadowMenuNGUI::Start() {
    show(PlayerPrefs::GetInt(settingsKey::shadow) != 0);
}

void ShadowMenuNGUI::ShadowsONMenu() {
    PlayerPrefs::SetInt(settingsKey::shadow, 1);
    show(true);
    setOnDistance();
}

void ShadowMenuNGUI::ShadowsOFFMenu() {
    QualitySettings::shadowDistance = 0;
    PlayerPrefs::SetInt(settingsKey::shadow, 0);
    show(false);
}

void ShadowMenuNGUI::setOnDistance() {
    QualitySettings::shadowDistance = kShadowsOnDistance;
}

void ShadowMenuNGUI::show(bool shadowsOn) {
    setActive(ShadowsON, shadowsOn);
    setActive(ShadowsOFF, !shadowsOn);
}

void ShadowMenuNGUIToon::setOnDistance() {
    // Preset 2 matches the third row and sets 25 m; 0, none chosen, matches no row.
    const int seting = storedPreset();
    for (const PresetDistance& d : kToonDistances)
        if (d.seting == seting) QualitySettings::shadowDistance = d.distance;
}
