#pragma once
// Doors that slam shut and block the way. While the slam plays, the object blocking the way so
// far is gone and the slamming door lets the player through; then the slammed door stands shut
// with its collider on. BlockingDoor holds the parts; the components made with it register its
// fields with BLOCKING_DOOR_FIELDS (those that slam without a clip, only the four they use).
#include "doors/ClipDoors.h"

struct BlockingDoor {
    engine::Ref<engine::GameObject> ObjectRootAnimation2;  // the slamming door: Animation
    engine::Ref<engine::AudioSource> SaundObjectPlay2;
    engine::Ref<engine::AudioClip> SaundPlay2;
    engine::Ref<engine::AnimationClip> AnimationPlay2;
    engine::Ref<engine::GameObject> DoorBlock;   // blocks the way until the slam
    engine::Ref<engine::GameObject> DoorBlock2;  // the slammed door; its collider blocks after

    // The slam: its clip on ObjectRootAnimation2 with SaundPlay2 at `volume` [0..1], the end
    // waited for.
    engine::Co slamShut(float volume) { return slam(volume, true); }
    // The same without a clip: the wait is the sound's length.
    engine::Co slamShutBySound(float volume) { return slam(volume, false); }

private:
    engine::Co slam(float volume, bool withClip);
};

#define BLOCKING_DOOR_FIELDS                                                              \
    FIELDS(ObjectRootAnimation2, SaundObjectPlay2, SaundPlay2, AnimationPlay2, DoorBlock, \
           DoorBlock2)

// `Avto` as AvtoAnimation; `Avto2` slams the second door and shows the quest item behind it.
class AvtoAnimToo : public ClipDoor, public BlockingDoor {
public:
    engine::Ref<engine::GameObject> QestPredmet;

    AvtoAnimToo() : ClipDoor({}) {}
    engine::Co Avto2();

    ENGINE_REFLECT(AvtoAnimToo, BASE(ClipDoor), FIELDS(SaundObjectPlay, SaundPlay, volume),
                   BLOCKING_DOOR_FIELDS, FIELDS(QestPredmet), OP_AS(Play, "Avto"), OPS(Avto2))
};

// `Avto` slams the door.
class AvtoAnimationClosed : public engine::Behaviour, public BlockingDoor {
public:
    float volume = 1;  // [0..1] of SaundPlay2

    engine::Co Avto() { return slamShut(volume); }

    ENGINE_REFLECT(AvtoAnimationClosed, BLOCKING_DOOR_FIELDS, FIELDS(volume), OPS(Avto))
};

// `Avto` slams the door without a clip, then `SMSON`: the quest message, the first time only.
class AvtoClosedNotAnim : public engine::Behaviour, public BlockingDoor {
public:
    bool dclosed = true;  // the message has not been shown yet
    engine::Ref<engine::GameObject> MenuVopros, MenuOPen, SMS;
    float volume = 1;  // [0..1] of SaundPlay2

    engine::Co Avto();
    void SMSON();

    ENGINE_REFLECT(AvtoClosedNotAnim,
                   FIELDS(dclosed, SaundObjectPlay2, SaundPlay2, DoorBlock, DoorBlock2, MenuVopros,
                          MenuOPen, SMS, volume),
                   OPS(Avto, SMSON))
};

// `Avto` shows the key's hint and the quest menu as the door slams.
class DoorBlockL02 : public engine::Behaviour, public BlockingDoor {
public:
    engine::Ref<engine::GameObject> KeyInfo, QestMenu;
    float volume = 1;  // [0..1] of SaundPlay2

    engine::Co Avto();

    ENGINE_REFLECT(DoorBlockL02, BLOCKING_DOOR_FIELDS, FIELDS(KeyInfo, QestMenu, volume), OPS(Avto))
};
