#pragma once
// The camcorder lying in a level where the player must find it first; taking it brings up
// the camcorder's controls and opens the way on.
#include "platform/core/Engine.h"

class CameraPicap : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CameraPicap_;  // the camcorder lying in the level
    engine::Ref<engine::GameObject> CameraBatt;
    engine::Ref<engine::GameObject> CameraCnopca;  // the camcorder's on-screen controls
    engine::Ref<engine::GameObject> CameraPoisk;   // the hint to look for it
    engine::Ref<engine::GameObject> DoorWin;

    void Picap();

    ENGINE_REFLECT(CameraPicap,
                   FIELD_AS(CameraPicap_, "CameraPicap")
                       FIELDS(CameraBatt, CameraCnopca, CameraPoisk, DoorWin),
                   OPS(Picap))
};
