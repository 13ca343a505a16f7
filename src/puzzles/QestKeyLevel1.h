#pragma once
// The key quest: `Avto` unblocks the door, shows the key's hint and the quest menu (with its
// message the first time only), plays the sound and the animation, then blocks the way behind.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class QestKeyLevel1 : public engine::Behaviour {
public:
    bool dclosed = true;  // the message has not been shown yet
    engine::Ref<engine::GameObject> ObjectRootAnimation2, DoorBlock, DoorBlock2, KeyInfo, QestMenu,
        QestSMS;
    engine::Ref<engine::AudioSource> SaundObjectPlay2;
    engine::Ref<engine::AudioClip> SaundPlay2;
    engine::Ref<engine::AnimationClip> AnimationPlay2;
    float volume = 1;  // [0..1]

    void SMS();
    engine::Co Avto();

    ENGINE_REFLECT(QestKeyLevel1,
                   FIELDS(dclosed, ObjectRootAnimation2, DoorBlock, DoorBlock2, KeyInfo, QestMenu,
                          QestSMS, SaundObjectPlay2, SaundPlay2, AnimationPlay2, volume),
                   OPS(SMS, Avto))
};
