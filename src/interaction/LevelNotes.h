#pragma once
// Notes lying in the level: tapped, the note's text fills the screen until it is put down
// (its collider is off meanwhile, so it cannot be tapped again); and a description panel that
// each tap shows or hides.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class ZapiskaLevel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ZAPOBJ;   // the note; its collider takes the tap
    engine::Ref<engine::GameObject> Zapiska;  // the note's full-screen text
    engine::Ref<engine::AudioClip> openSound, closeSound;
    engine::Ref<engine::AudioSource> Source;

    void Picap();
    void closePicap();

    ENGINE_REFLECT(ZapiskaLevel, FIELDS(ZAPOBJ, Zapiska, openSound, closeSound, Source),
                   OPS(Picap, closePicap))
};

class Opisanie1Level1 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Zapiska1;  // the panel
    bool dclosed = true;                       // hidden

    void opendoor();

    ENGINE_REFLECT(Opisanie1Level1, FIELDS(Zapiska1, dclosed), OPS(opendoor))
};
