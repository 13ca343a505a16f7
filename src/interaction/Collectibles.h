#pragma once
// The collecting games: pages whose count reveals the way out while a figure jumps between
// marked points, cube pieces for the cube puzzle, and five artefacts that bring the monster
// out and open the exit. Each set is a class-wide count that its pick-ups lower and a watcher
// polls every frame, reacting once to each value (its flag of that value is cleared).
#include <string>
#include <utility>

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

// Runs a reaction once: true the first time, when the value's flag is still set.
inline bool firstTime(bool& notYet) {
    return std::exchange(notYet, false);
}

// The page watcher: six pages light their indicators, the third from last moves the figure,
// the last opens the exit and ends the level.
class SlenderZP : public engine::Behaviour {
public:
    static inline int mainCount = 6;  // pages still missing; 7 once a SlenderZP starts
    bool mainCount1 = true, mainCount2 = true, mainCount3 = true, mainCount4 = true,
         mainCount5 = true, mainCount6 = true;  // the reaction to that value is still to come
    engine::Ref<engine::GameObject> SlenderMan1, SlenderMan2;  // the figure's two placements
    engine::Ref<engine::GameObject> LevelWin;                  // the level's ending
    engine::Ref<engine::GameObject> Exite;                     // the exit, with a clip player
    engine::Ref<engine::AnimationClip> DoorOpen;
    engine::Ref<engine::GameObject> ZapOFF1, ZapOFF2, ZapOFF3, ZapOFF4, ZapOFF5, ZapOFF6;
    engine::Ref<engine::GameObject> ZapON1, ZapON2, ZapON3, ZapON4, ZapON5, ZapON6;
    engine::Ref<engine::GameObject> CarON;

    void Start() override;
    void Update() override;
    engine::Co ShowCar();

    ENGINE_REFLECT(SlenderZP,
                   FIELDS(mainCount, mainCount1, mainCount2, mainCount3, mainCount4, mainCount5,
                          mainCount6, SlenderMan1, SlenderMan2, LevelWin, Exite, DoorOpen, ZapOFF1,
                          ZapOFF2, ZapOFF3, ZapOFF4, ZapOFF5, ZapOFF6, ZapON1, ZapON2, ZapON3,
                          ZapON4, ZapON5, ZapON6, CarON))

private:
    void pageFound(int indicator);  // 1..6
};

// The figure: every physics step it may jump to one of the points tagged "Point1".."Point6",
// drawn with equal chance, then waits `coolDown` seconds.
class Slender : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;       // the point of the last jump
    engine::Ref<engine::Transform> myTransform;  // its own
    bool NoKill = true;                          // it jumps
    std::string teg;                             // tag of the current point
    int rand = 0;                                // the last draw, 1..6
    float coolDown = 0;                          // [s] between jumps; 0 means 20
    float attackTimer = 0;                       // [s] until the next jump

    void Start() override;
    void FixedUpdate() override;

    ENGINE_REFLECT(Slender, FIELDS(target, myTransform, NoKill, teg, rand, coolDown, attackTimer))

private:
    engine::NotCopied<bool> warned_;  // about a missing point
};

// A piece the player taps: its sound, one count lower, gone from the level.
class CollectedPiece : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ZP;  // this piece in the level
    engine::Ref<engine::AudioClip> touchSound;
    engine::Ref<engine::AudioSource> Sound;

    void Picap();

    ENGINE_REFLECT(CollectedPiece, FIELDS(ZP, touchSound, Sound), OPS(Picap))

protected:
    CollectedPiece() = default;
    CollectedPiece(const CollectedPiece&) = default;
    virtual void counted() = 0;  // lowers the member's count
};

// A cube piece: also the cube puzzle's count (CubLevelCounter.h), and the cube shown with
// one piece fewer missing.
class ZPPicap : public CollectedPiece {
public:
    static inline int Count = 3;  // pieces still missing; 3 again whenever a ZPPicap starts
    bool Count1 = true, Count2 = true;
    engine::Ref<engine::GameObject> Cub02, Cub01, Cub0;  // two, one and no pieces missing

    void Start() override;

    ENGINE_REFLECT(ZPPicap, BASE(CollectedPiece) FIELDS(Count, Count1, Count2, Cub02, Cub01, Cub0))

protected:
    void counted() override;
};

// A page of the page game: what counts SlenderZP's pages down.
class SlenderPage : public CollectedPiece {
public:
    ENGINE_REFLECT(SlenderPage, BASE(CollectedPiece))

protected:
    void counted() override { --SlenderZP::mainCount; }
};

// The artefact watcher: the first artefact brings the monster to its place, the last one
// removes the object named "Exit" and plays the final sound.
class ArtefactCounter : public engine::Behaviour {
public:
    static inline int mainCount = 5;  // artefacts still missing; 5 again as one starts
    bool mainCount0 = true, mainCount1 = true, mainCount2 = true, mainCount3 = true,
         mainCount4 = true;
    engine::Ref<engine::Transform> monsterPlace, monsterStartPlace;
    engine::Ref<engine::GameObject> monster;
    engine::Ref<engine::AudioClip> finalSound;
    engine::Ref<engine::AudioSource> audioEnter;
    std::string artefactText, exitText;  // not shown by the game

    // Locks and hides the mouse cursor.
    void Start() override;
    void Update() override;

    ENGINE_REFLECT(ArtefactCounter, FIELDS(mainCount, mainCount0, mainCount1, mainCount2,
                                           mainCount3, mainCount4, monsterPlace, monsterStartPlace,
                                           monster, finalSound, audioEnter, artefactText, exitText))
};

// An artefact: a click or touch on its collider takes it when the object named "Main Player"
// is less than 10 m away.
class ArtefactPicker : public engine::Behaviour {
public:
    static constexpr float kReach = 10;          // [m], exclusive
    engine::Ref<engine::GameObject> thisObject;  // the artefact
    engine::Ref<engine::AudioClip> pickSound;
    engine::Ref<engine::AudioSource> audioEnter;

    void OnPointerClick() override;
    void pickup();

    ENGINE_REFLECT(ArtefactPicker, FIELDS(thisObject, pickSound, audioEnter), OPS(pickup))

private:
    engine::NotCopied<bool> warned_;  // about a missing player
};
