/*
 * Replaces only the distance step of ShadowMenuNGUI; the base stores "shadow" and swaps the
 * objects first, then calls this.
 */
#include "settings/ShadowMenuNGUIToon.h"

#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
struct PresetDistance {
    int seting;
    float distance;  // [m]
};
constexpr PresetDistance kDistances[] = {{4, 13}, {3, 18}, {2, 25}, {1, 30}};
}  // namespace

void ShadowMenuNGUIToon::setOnDistance() {
    const int seting = storedPreset();
    for (const PresetDistance& d : kDistances)
        if (d.seting == seting) QualitySettings::shadowDistance = d.distance;
}
