#pragma once
// Shows whether the camcorder is ready when it starts: "CameraONOFF" 1 shows `CameraRedy`,
// anything else `CameraNOT`.
#include "platform/core/Engine.h"

class CameraPreffs : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CameraRedy;  // shown when ready
    engine::Ref<engine::GameObject> CameraNOT;   // shown when not

    void Start() override;
    ENGINE_REFLECT(CameraPreffs, FIELDS(CameraRedy, CameraNOT))
};
