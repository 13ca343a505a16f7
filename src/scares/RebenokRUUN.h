#pragma once
// The child figure runs as soon as this starts.
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

class RebenokRUUN : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> RebonokAnimationRoot;  // with a clip player
    engine::Ref<engine::AnimationClip> RebenokRun;

    void Start() override;

    ENGINE_REFLECT(RebenokRUUN, FIELDS(RebonokAnimationRoot, RebenokRun))
};
