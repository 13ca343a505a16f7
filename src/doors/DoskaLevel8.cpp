/*
 * Runs a tap from start to finish, then leaves the message to SMS.
 */
#include "doors/DoskaLevel8.h"

#include "doors/DoorSteps.h"
#include "platform/physics/Collider.h"

using namespace engine;

Co DoskaLevel8::Picap() {
    setColliderEnabled(DoskaOFFpicap, false);
    playOnceOn(DoskaRoot, openSound, openvolum);
    playClip(DoskaRoot, OpenDoska);
    co_await wait(clipLength(OpenDoska));
    // Cuts off a sound that is longer than the clip once the boards stand still.
    if (AudioSource* source = sourceOf(DoskaRoot)) source->Stop();
    setColliderEnabled(DoskaOFFpicap, true);
    SMS();
}

void DoskaLevel8::SMS() {
    showOnce(dclosed, QestOFF, QestSMS, QestMenu);
}
