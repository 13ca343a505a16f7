#pragma once
// Switches the camcorder horror effects off when it starts (the family of StartPrefWriter.h).
#include "settings/SettingsPrefs.h"
#include "settings/StartPrefWriter.h"

class OFFHorrorP : public StartPrefWriter {
public:
    OFFHorrorP() : StartPrefWriter(settingsKey::CameraHoror, 0) {}
    ENGINE_REFLECT(OFFHorrorP, BASE(StartPrefWriter))
};
