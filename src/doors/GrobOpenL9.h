#pragma once
// The coffin of level 9: a tap shuts the way out, lifts the lid with its sound and a clap of
// thunder, changes the level's music, and shows what lay inside once the lid is up. One-way.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class GrobOpenL9 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> GrobAnimationRoot;  // the lid: Animation, AudioSource
    engine::Ref<engine::GameObject> GrobOFFpicap;       // touch object; its collider goes off
    engine::Ref<engine::AnimationClip> GrobOpen;
    engine::Ref<engine::AudioClip> openSound;
    float openvolum = 1;  // [0..1] of the lid's sound and the thunder
    engine::Ref<engine::GameObject> AlmaCUB;
    engine::Ref<engine::AudioSource> Grom;  // thunder
    engine::Ref<engine::AudioClip> GromSaund;
    engine::Ref<engine::AudioSource> Level;  // the level's music
    engine::Ref<engine::AudioClip> SmaneSaund;
    engine::Ref<engine::GameObject> CubAlma;              // shown once the lid is up
    engine::Ref<engine::GameObject> DoorOpen, DoorClose;  // the way out, open and shut

    engine::Co Picap();

    ENGINE_REFLECT(GrobOpenL9,
                   FIELDS(GrobAnimationRoot, GrobOFFpicap, GrobOpen, openSound, openvolum, AlmaCUB,
                          Grom, GromSaund, Level, SmaneSaund, CubAlma, DoorOpen, DoorClose),
                   OPS(Picap))
};
