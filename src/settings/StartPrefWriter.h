#pragma once
// The one-key switch family: placing one in a scene writes its key when it starts.
//
// | member       | key             | value | meaning                         |
// |--------------|-----------------|-------|---------------------------------|
// | `ONHorrorP`  | "CameraHoror"   | 1     | camcorder horror effects on     |
// | `OFFHorrorP` | "CameraHoror"   | 0     | camcorder horror effects off    |
// | `PRCam`      | "CameraONOFF"   | 0     | the camcorder is not ready yet  |
#include "platform/core/Engine.h"

class StartPrefWriter : public engine::Behaviour {
public:
    void Start() override;
    ENGINE_REFLECT(StartPrefWriter)

protected:
    StartPrefWriter(const char* key, int value) : key_(key), value_(value) {}
    StartPrefWriter(const StartPrefWriter&) = default;

private:
    const char* key_;  // a settingsKey name
    int value_;
};
