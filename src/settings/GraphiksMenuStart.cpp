/*
 * Maps the stored preset to an engine quality level; a negative result means none, and nothing is
 * set.
 */
#include "settings/GraphiksMenuStart.h"

#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void GraphiksMenuStart::Awake() {
    if (int quality = qualityOfPreset(storedPreset()); quality >= 0)
        QualitySettings::SetQualityLevel(quality);
}
