#pragma once
// The one-shot components that keep or drop the camcorder's saved state (batteries and recorded
// time) at points the level data chooses: each finds the camcorder of the scene, asks it for its
// step, and removes its own object. Without a camcorder it only removes itself. ClearData runs
// when it is created, before anything of its scene starts, so the camcorder of the same scene
// then reads nothing and begins with what its level gives it.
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

class ClearData : public CamcorderStep {
public:
    void Awake() override;
    ENGINE_REFLECT(ClearData, BASE(CamcorderStep))
};

class SaveData : public CamcorderStep {
public:
    void Start() override;
    ENGINE_REFLECT(SaveData, BASE(CamcorderStep))
};
