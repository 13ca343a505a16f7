#pragma once
// Keys hidden somewhere that must first be found: a note and the key's place are shown,
// the key object disappears with a sound, and the key icon goes once the key is used.
// KeyPicapLL7 is the plain one; FindKey also opens a door and starts the next story step.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class KeyPicapLL7 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Zametka;   // a note
    engine::Ref<engine::GameObject> FindKey_;  // the hidden key's place
    bool dclosed = true;
    engine::Ref<engine::GameObject> KeyON;  // the key icon
    engine::Ref<engine::GameObject> KeyP;   // the key object
    engine::Ref<engine::AudioClip> openSound;
    engine::Ref<engine::GameObject> SaundRoot;  // carries the audio source

    // Nothing sets dclosed false here: Picap reaches Close only after the level data did, or
    // the level data binds Close itself.
    void Picap();
    void Open();
    void Close();
    engine::Co KayPicap();
    virtual void openkey();

    ENGINE_REFLECT(KeyPicapLL7,
                   FIELDS(Zametka) FIELD_AS(FindKey_, "FindKey")
                       FIELDS(dclosed, KeyON, KeyP, openSound, SaundRoot),
                   OPS(Picap, Open, Close, KayPicap, openkey))
};

class FindKey : public KeyPicapLL7 {
public:
    engine::Ref<engine::GameObject> TartgetM;     // starts the next story step
    engine::Ref<engine::GameObject> DoorOpenKay;  // the door the key opens

    void openkey() override;

    ENGINE_REFLECT(FindKey, BASE(KeyPicapLL7) FIELDS(TartgetM, DoorOpenKay))
};
