#pragma once
// The boards of level 8: a tap pulls them off with their sound, refusing further taps while
// they move; then the quest message shows, the first time only.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class DoskaLevel8 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoskaRoot;      // the boards: Animation, AudioSource
    engine::Ref<engine::GameObject> DoskaOFFpicap;  // touch object; off while they move
    engine::Ref<engine::AnimationClip> OpenDoska;
    engine::Ref<engine::AudioClip> openSound;
    float openvolum = 1;  // [0..1]
    bool dclosed = true;  // the message has not been shown yet
    engine::Ref<engine::GameObject> QestMenu, QestSMS, QestOFF;

    engine::Co Picap();
    void SMS();

    ENGINE_REFLECT(DoskaLevel8,
                   FIELDS(DoskaRoot, DoskaOFFpicap, OpenDoska, openSound, openvolum, dclosed,
                          QestMenu, QestSMS, QestOFF),
                   OPS(Picap, SMS))
};
