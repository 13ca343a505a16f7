#pragma once
// A door worked with Q: while the ray from this object (the player's view) hits a collider
// tagged as a lock, Q plays the door's opening clip, the next accepted press its closing clip,
// each with the lock's sound. A press while the door still moves is not accepted.
#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

class Door : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> _AudioSource;
    engine::Ref<engine::AudioClip> audioClipLock;
    engine::Ref<engine::Animation> _Animation;  // the door's
    engine::Ref<engine::AnimationClip> animationOpenClip, animationCloseClip;
    float RayDistance = 2;    // [m]
    std::string NameTagLock;  // tag of the lock colliders
    int num = 0;              // 0: the next press opens, 1: it closes
    engine::RaycastHit hit;   // the last ray's hit

    void Update() override;

    ENGINE_REFLECT(Door, FIELDS(_AudioSource, audioClipLock, _Animation, animationOpenClip,
                                animationCloseClip, RayDistance, NameTagLock, num))

private:
    bool aimsAtLock();
};
