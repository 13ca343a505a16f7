/*
 * Runs in one coroutine; the blocker stays until the opening clip's length has passed.
 */
#include "doors/CartinaOpenDoor.h"

#include "doors/DoorSteps.h"

using namespace engine;

Co CartinaOpenDoor::Picap() {
    playClip(DoorAnimationRoot, DoorOpen);
    co_await wait(clipLength(DoorOpen));
    hide(DoorCloseOFF);
    playOnceOn(openCartina, openSound);
    show(KartinaPhisix);
    hide(Kartina1);
}
