#pragma once
// The one-key switch family: placing one in a scene writes its key when it starts. The options
// menu spawns a fresh ONHorrorP or OFFHorrorP on every tap of the horror-effect switch.
#include "platform/core/Engine.h"
#include "settings/SettingsPrefs.h"

struct PrefWrite {
    const char* key;  // a settingsKey name
    int value;
};

class StartPrefWriter : public engine::Behaviour {
public:
    void Start() override;
    ENGINE_REFLECT(StartPrefWriter)

protected:
    explicit StartPrefWriter(PrefWrite write) : write_(write) {}
    StartPrefWriter(const StartPrefWriter&) = default;

private:
    PrefWrite write_;
};

// clang-format off
class ONHorrorP  : public StartPrefWriter { public: ONHorrorP()  : StartPrefWriter({.key = settingsKey::CameraHoror, .value = 1}) {} ENGINE_REFLECT(ONHorrorP, BASE(StartPrefWriter)) };
class OFFHorrorP : public StartPrefWriter { public: OFFHorrorP() : StartPrefWriter({.key = settingsKey::CameraHoror, .value = 0}) {} ENGINE_REFLECT(OFFHorrorP, BASE(StartPrefWriter)) };
class PRCam      : public StartPrefWriter { public: PRCam()      : StartPrefWriter({.key = settingsKey::CameraONOFF, .value = 0}) {} ENGINE_REFLECT(PRCam, BASE(StartPrefWriter)) };
// clang-format on
