#include "settings/GraphiksMenuStart.h"

#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
struct PresetQuality {
    int seting, quality;
};
constexpr PresetQuality kQualities[] = {{1, 5}, {2, 4}, {3, 3}, {4, 0}};
}  // namespace

void GraphiksMenuStart::Awake() {
    const int seting = storedPreset();
    for (const PresetQuality& p : kQualities)
        if (p.seting == seting) QualitySettings::SetQualityLevel(p.quality);
}
