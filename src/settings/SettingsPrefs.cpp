/*
 * Translates stored graphics choices into engine values: preset to quality level, shadow flag to
 * distance, frame-rate choice to cap. One preset table serves both directions between preset and
 * quality level.
 */
#include "settings/SettingsPrefs.h"

#include <iterator>

#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

// Not range-checked; callers must cope with numbers outside 1..4.
int storedPreset() {
    return PlayerPrefs::GetInt(settingsKey::seting);
}

namespace {
struct GraphicsPreset {
    int seting;   // stored under "seting"
    int quality;  // engine quality level
};
// From the highest preset down, which presetInForce relies on.
constexpr GraphicsPreset kPresets[] = {{1, 5}, {2, 4}, {3, 3}, {4, 0}};
}  // namespace

int qualityOfPreset(int seting) {
    for (const GraphicsPreset& p : kPresets)
        if (p.seting == seting) return p.quality;
    // Not 0, which is the real quality level of preset 4.
    return -1;
}

int presetInForce() {
    const int stored = storedPreset();
    if (qualityOfPreset(stored) >= 0) return stored;
    const int level = QualitySettings::GetQualityLevel();
    // The first row at or below the level wins: level 5 gives preset 1, level 4 gives 2, level 3
    // gives 3, and levels 2 to 0 give 4.
    for (const GraphicsPreset& p : kPresets)
        if (p.quality <= level) return p.seting;
    return kPresets[std::size(kPresets) - 1].seting;
}

void applyShadowDistance(float distance) {
    QualitySettings::shadowDistance = PlayerPrefs::GetInt(settingsKey::shadow) == 1 ? distance : 0;
}

int frameRateFor(int choice) {
    if (choice == 1) return 30;
    if (choice == 2) return 50;
    return 0;
}

void applyStoredFrameRate() {
    // A cap of 0 means no listed choice, so the current target stays.
    if (int cap = frameRateFor(PlayerPrefs::GetInt(settingsKey::FPS))) {
        Application::setTargetFrameRate(cap);
    }
}
