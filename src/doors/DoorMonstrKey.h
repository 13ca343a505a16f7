#pragma once
// A monster door locked by a key the player has found: the first tap hides the key icon, plays
// the unlocking sound to its end and only then opens the door; later taps toggle it. The monster
// opens it whether or not it has been unlocked.
#include "doors/AnimatedDoors.h"

class DoorMonstrKey : public MonsterDoor {
public:
    bool keyclosed = true;                      // the lock is still closed
    engine::Ref<engine::AudioClip> OpenDSound;  // unlocking
    engine::Ref<engine::GameObject> KeyFind;    // the key icon

    void opendoor() override;
    engine::Co OpenC();  // unlocks, then opens
    void OpenD();        // the plain toggle

    ENGINE_REFLECT(DoorMonstrKey, BASE(MonsterDoor),
                   FIELDS(DoorAnimationRoot, DoorOFFpicap, keyclosed, OpenDSound, KeyFind),
                   OPS(OpenC, OpenD))
};
