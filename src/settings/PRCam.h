#pragma once
// Marks the camcorder as not ready when it starts (the family of StartPrefWriter.h).
#include "settings/SettingsPrefs.h"
#include "settings/StartPrefWriter.h"

class PRCam : public StartPrefWriter {
public:
    PRCam() : StartPrefWriter(settingsKey::CameraONOFF, 0) {}
    ENGINE_REFLECT(PRCam, BASE(StartPrefWriter))
};
