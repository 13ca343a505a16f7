#pragma once
// A hint that shows for five seconds as the level begins, sliding in and out with its clips.
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

class KeyInfoL5 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TextLebel1;  // the hint text
    engine::Ref<engine::AnimationClip> TextOpen, TextClose;
    engine::Ref<engine::GameObject> TextAnimationRoot;  // carries the clip player

    void Start() override;
    engine::Co ShowHint();

    ENGINE_REFLECT(KeyInfoL5, FIELDS(TextLebel1, TextOpen, TextClose, TextAnimationRoot))
};
