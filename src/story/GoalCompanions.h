#pragma once
// What a level's goal item or final door switches besides its completion member: each is the
// one operation the level data binds to the goal.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

// Taking the goal: the door goes, the view freezes, and the completion member's object comes on.
class LeWin2 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorCol, Freez, CameraStop;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::GameObject> Intro, LevelWin;  // LevelWin carries the completion member
    void Picap();
    ENGINE_REFLECT(LeWin2, FIELDS(DoorCol, Freez, CameraStop, PlayerCamera, Intro, LevelWin),
                   OPS(Picap))
};

// Level zero's quest door opens and the fire that blocked it goes.
class QestWin00 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorOFFpicap;       // the tap collider's object
    engine::Ref<engine::GameObject> DoorAnimationRoot;  // clip player and audio source
    engine::Ref<engine::AudioClip> openSound;
    float openvolum = 1;  // [0..1]
    engine::Ref<engine::AnimationClip> DoorOpen;
    engine::Ref<engine::GameObject> BlockOgon, TriggerQest;
    void Picap();
    ENGINE_REFLECT(QestWin00,
                   FIELDS(DoorOFFpicap, DoorAnimationRoot, openSound, openvolum, DoorOpen,
                          BlockOgon, TriggerQest),
                   OPS(Picap))
};

// The police arrive.
class Police00 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CubTouch, Police01, Police02;
    void picap();
    ENGINE_REFLECT(Police00, FIELDS(CubTouch, Police01, Police02), OPS(picap))
};

// The last door: it goes with the character's voice.
class LevelWinIIDoor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorClose;
    engine::Ref<engine::AudioClip> ElisSound;
    engine::Ref<engine::AudioSource> ElisSaund1;
    void DoorWin();
    ENGINE_REFLECT(LevelWinIIDoor, FIELDS(DoorClose, ElisSound, ElisSaund1), OPS(DoorWin))
};
