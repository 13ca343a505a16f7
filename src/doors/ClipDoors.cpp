/*
 * Plays the clip from Start or from an entry, with the extra steps chosen by the flags each member
 * passes to its constructor.
 */
#include "doors/ClipDoors.h"

#include "doors/DoorSteps.h"

using namespace engine;

void ClipDoor::Start() {
    if (steps_.onStart) StartCoroutine(Play());
}

void ClipDoor::playIt() {
    if (steps_.sound) playOnce(SaundObjectPlay, SaundPlay, volume);
    playClip(ObjectRootAnimation, AnimationPlay);
}

Co ClipDoor::Play() {
    if (steps_.opensPortal) setOpen(OccluBox, true);
    playIt();
    if (steps_.hidesDoorClose) hide(DoorClose);
    // Without a portal to close, the entry ends while the clip is still playing.
    if (!steps_.closesPortal) co_return;
    co_await wait(clipLength(AnimationPlay));
    setOpen(OccluBox, false);
}
