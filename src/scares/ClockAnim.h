#pragma once
// A clock whose case opens when tapped (Picap), once: its tap collider goes off.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class ClockAnim : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TriggerClock;        // its collider is the tap
    engine::Ref<engine::GameObject> ClockAnimationRoot;  // with a clip player
    engine::Ref<engine::AnimationClip> ClockOpen;
    engine::Ref<engine::AudioClip> openSound;  // on this object's audio source

    void Picap();

    ENGINE_REFLECT(ClockAnim, FIELDS(TriggerClock, ClockAnimationRoot, ClockOpen, openSound),
                   OPS(Picap))
};
