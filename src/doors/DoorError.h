#pragma once
// A door that will not open: the level event plays its attempt with a sound and, once the
// attempt is over, shows what shuts the way for good.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class DoorError : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorRoot;  // the door model: Animation, AudioSource
    engine::Ref<engine::AnimationClip> DoorOpen;
    engine::Ref<engine::AudioClip> openSound;
    float openvolum = 1;  // [0..1]
    engine::Ref<engine::GameObject> BoxClosed;

    engine::Co ErrorDoorClosed();

    ENGINE_REFLECT(DoorError, FIELDS(DoorRoot, DoorOpen, openSound, openvolum, BoxClosed),
                   OPS(ErrorDoorClosed))
};
