#pragma once
// The camcorder to be found in the seventh level: taking it records that the player owns one.
#include "platform/core/Engine.h"

class PicapCameraL7 : public engine::Behaviour {
public:
    static constexpr const char* keyCameraONOFF = "CameraONOFF";  // 1: the player has it

    engine::Ref<engine::GameObject> CameraPicapOFF, CameraPicapON, CameraOBJ;

    void Picap();

    ENGINE_REFLECT(PicapCameraL7, FIELDS(CameraPicapOFF, CameraPicapON, CameraOBJ), OPS(Picap))
};
