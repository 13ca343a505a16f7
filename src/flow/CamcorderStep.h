#pragma once
// The one-shot components that keep or drop the camcorder's saved state (batteries and recorded
// time) at points the level data chooses: each finds the camcorder of the scene, asks it for its
// step, and removes its own object. Without a camcorder it only removes itself.
//
// | member      | runs when                                   | camcorder step |
// |-------------|---------------------------------------------|----------------|
// | `ClearData` | it is created, before anything of its scene  | `ClearSave`    |
// |             | starts (so the camcorder then reads nothing) |                |
// | `SaveData`  | it starts                                   | `Save`         |
#include "platform/core/Engine.h"

class CineCamera;

class CamcorderStep : public engine::Behaviour {
public:
    ENGINE_REFLECT(CamcorderStep)

protected:
    CamcorderStep() = default;
    CamcorderStep(const CamcorderStep&) = default;
    // Runs `step` on the scene's camcorder, if there is one, then destroys this object.
    void runOnce(void (CineCamera::*step)());
};
