#pragma once
// A 2.3 s cut to the monster's camera: the player's cameras and the pause button are off
// meanwhile, and two objects are switched on before and after it.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

class ZombiCameraAction : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Camera1, Camera2, Camera3;  // the player's
    engine::Ref<engine::GameObject> SaundM, Pause, CameraZombi, TargetM, TargetM2;

    engine::Co intro();

    ENGINE_REFLECT(ZombiCameraAction,
                   FIELDS(Camera1, Camera2, Camera3, SaundM, Pause, CameraZombi, TargetM, TargetM2),
                   OPS(intro))

private:
    void playerCameras(bool on);
};
