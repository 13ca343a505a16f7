#include "puzzles/Breakers.h"

#include "platform/physics/Collider.h"

using namespace engine;

void Breaker::opendoor() {
    StartCoroutine(move(dclosed));
}

Co Breaker::move(bool opening) {
    if (opening)
        co_await moveToggle({DoorAnimationRoot, DoorOFFpicap, DoorOpen, openSound, openvolum});
    else
        co_await moveToggle({DoorAnimationRoot, DoorOFFpicap, DoorClose, closeSound, closevolum});
    dclosed = !opening;
    switchObjects(opening);
    setColliderEnabled(DoorOFFpicap, true);
}

void RubilnikLevel_3::switchObjects(bool opened) {
    setActive(OpenDoorTrigger1, opened);
    setActive(OpenDoorTrigger2, !opened);
}

void RubilnikTokONOFF::switchObjects(bool opened) {
    setActive(Molniya1, !opened);
    setActive(Molniya2, !opened);
    setActive(OpenDoorTrigger1, opened);
    setActive(OpenDoorTrigger2, opened);
}
