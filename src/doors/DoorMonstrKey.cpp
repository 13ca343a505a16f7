/*
 * Chooses by `keyclosed` between unlocking first and the plain toggle.
 */
#include "doors/DoorMonstrKey.h"

#include "doors/DoorSteps.h"
#include "platform/physics/Collider.h"

using namespace engine;

void DoorMonstrKey::opendoor() {
    if (keyclosed)
        StartCoroutine(OpenC());
    else
        OpenD();
}

Co DoorMonstrKey::OpenC() {
    hide(KeyFind);
    // `keyclosed` stays true until the sound ends, so a tap during the wait would start OpenC
    // again.
    setColliderEnabled(DoorOFFpicap, false);
    playOnceOn(DoorAnimationRoot, OpenDSound, openvolum);
    co_await wait(clipLength(OpenDSound));
    keyclosed = false;
    setColliderEnabled(DoorOFFpicap, true);  // Open takes it again, unless the door cannot move
    StartCoroutine(Open());
}

void DoorMonstrKey::OpenD() {
    AnimatedDoor::opendoor();
}
