#pragma once
// Switches the camcorder horror effects on when it starts (the family of StartPrefWriter.h).
#include "settings/SettingsPrefs.h"
#include "settings/StartPrefWriter.h"

class ONHorrorP : public StartPrefWriter {
public:
    ONHorrorP() : StartPrefWriter(settingsKey::CameraHoror, 1) {}
    ENGINE_REFLECT(ONHorrorP, BASE(StartPrefWriter))
};
