#pragma once
// The telephones of the levels: the ring that builds up until the phone can be picked up, the
// pick-ups that start a conversation or open the way on, and the scare flicker of a picked-up
// phone. The conversations themselves are subtitle runs (SubtitleRuns.h).
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

// Footsteps, a bang and a scary sound, and only then the phone rings (55 s after it starts)
// and can be picked up 5 s later.
class TimerTelefon : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Shagi;                  // footsteps
    engine::Ref<engine::GameObject> Boom, StrashniyZvuk;    // the bang, the scary sound
    engine::Ref<engine::GameObject> TelefonOFF, TelefonON;  // the silent and the ringing phone
    engine::Ref<engine::GameObject> PicapTelefon;           // the pick-up point

    void Start() override;

    ENGINE_REFLECT(TimerTelefon,
                   FIELDS(Shagi, Boom, StrashniyZvuk, TelefonOFF, TelefonON, PicapTelefon))

private:
    static const Step<TimerTelefon> kSteps[];
    void bang();
};

// A phone picked up: the answer is heard, then the way on opens. Liza2 is the flicker of a
// scare picture over the view that the level data can start on this phone.
class TelefonPicap : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TelefonObject;   // the phone
    engine::Ref<engine::AudioSource> SaundRazgovor;  // plays the answer
    engine::Ref<engine::AudioClip> PicapSaund;       // the answer
    engine::Ref<engine::GameObject> TelefonCnopca;   // the phone's button
    engine::Ref<engine::GameObject> DoorOpen, DoorClose;
    engine::Ref<engine::Camera> Camera1, Camera2;      // switched off while the scare shows
    engine::Ref<engine::GameObject> Ispug;             // the scare picture
    engine::Ref<engine::GameObject> SaundGHUM;         // its noise
    engine::Ref<engine::GameObject> Horror1;           // gone after the flicker
    engine::Ref<engine::AudioSource> SaundObjectPlay;  // plays SaundPlay after the flicker
    engine::Ref<engine::AudioClip> SaundPlay;
    float volume = 1;  // [0..1] of SaundPlay

    static constexpr float kAnswerVolume = 0.7f;  // [0..1] of PicapSaund

    engine::Co Picap();  // waits the answer's length, then Picap1
    void Picap1();       // the button shows, the door opens
    engine::Co Liza2();

    ENGINE_REFLECT(TelefonPicap,
                   FIELDS(TelefonObject, SaundRazgovor, PicapSaund, TelefonCnopca, DoorOpen,
                          DoorClose, Camera1, Camera2, Ispug, SaundGHUM, Horror1, SaundObjectPlay,
                          SaundPlay, volume),
                   OPS(Picap, Picap1, Liza2))

private:
    void scare(bool on);
};

// One-step pick-ups of a phone.
class TelefonPicapL1 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Telefon, TextLevel, Saund;
    void Picap();
    ENGINE_REFLECT(TelefonPicapL1, FIELDS(Telefon, TextLevel, Saund), OPS(Picap))
};

// The phone stops ringing and cannot be touched again.
class TelefonONOFF : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TriggerTelefon;  // its collider is switched off
    engine::Ref<engine::GameObject> TelefonON, TelefonOFF;
    void Picap();
    ENGINE_REFLECT(TelefonONOFF, FIELDS(TriggerTelefon, TelefonON, TelefonOFF), OPS(Picap))
};

// The last level's phone: the pause button goes for the call that DialgStart carries.
class TelefonUPL11 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Pause;  // the level's pause button
    engine::Ref<engine::GameObject> ZVUKTelefon, TelefonUP, DialgStart;
    void Picap();
    ENGINE_REFLECT(TelefonUPL11, FIELDS(Pause, ZVUKTelefon, TelefonUP, DialgStart), OPS(Picap))
};
