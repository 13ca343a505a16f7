#pragma once
// The hidden door behind a picture: a tap plays the door's opening, then the door's blocker goes,
// the picture's sound plays, and the hanging picture is replaced by a loose one.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class CartinaOpenDoor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> KartinaPhisix;      // the loose picture
    engine::Ref<engine::GameObject> Kartina1;           // the hanging picture
    engine::Ref<engine::GameObject> DoorAnimationRoot;  // carries the Animation
    engine::Ref<engine::GameObject> openCartina;        // carries the picture's AudioSource
    engine::Ref<engine::AudioClip> openSound;
    engine::Ref<engine::AnimationClip> DoorOpen;
    engine::Ref<engine::GameObject> DoorCloseOFF;  // the closed door's blocker

    engine::Co Picap();

    ENGINE_REFLECT(CartinaOpenDoor,
                   FIELDS(KartinaPhisix, Kartina1, DoorAnimationRoot, openCartina, openSound,
                          DoorOpen, DoorCloseOFF),
                   OPS(Picap))
};
