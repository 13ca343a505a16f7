#pragma once
// Seven seconds after it starts, the level's first sound gives way to the second and the child
// figure runs past.
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

class CameraStopEffect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> RebonokAnimationRoot;  // the child, with a clip player
    engine::Ref<engine::AnimationClip> RebenokRun;
    engine::Ref<engine::GameObject> Saund, Saund2;  // the sound before and after
    engine::Ref<engine::GameObject> SV;             // shown with the run

    void Start() override;

    ENGINE_REFLECT(CameraStopEffect, FIELDS(RebonokAnimationRoot, RebenokRun, Saund, Saund2, SV))

private:
    engine::Co Run();
};
