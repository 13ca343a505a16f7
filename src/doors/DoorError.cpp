/*
 * The wait lasts as long as the clip, so BoxClosed appears when the movement ends.
 */
#include "doors/DoorError.h"

#include "doors/DoorSteps.h"

using namespace engine;

Co DoorError::ErrorDoorClosed() {
    playOnceOn(DoorRoot, openSound, openvolum);
    playClip(DoorRoot, DoorOpen);
    co_await wait(clipLength(DoorOpen));
    show(BoxClosed);
}
