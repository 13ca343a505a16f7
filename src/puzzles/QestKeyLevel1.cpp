/*
 * Opens a way for the length of one animation, then closes it.
 */
#include "puzzles/QestKeyLevel1.h"

#include "platform/physics/Collider.h"

using namespace engine;

void QestKeyLevel1::SMS() {
    // dclosed guards the message, so a repeated Avto skips it.
    if (dclosed) show(QestSMS);
    dclosed = false;
}

Co QestKeyLevel1::Avto() {
    SMS();
    hide(DoorBlock);
    setColliderEnabled(DoorBlock2, false);
    show(KeyInfo);
    show(QestMenu);
    setClipAndPlayOnce(SaundObjectPlay2, SaundPlay2, volume);
    playClip(ObjectRootAnimation2, AnimationPlay2);
    // The collider stays off exactly as long as the clip lasts.
    co_await wait(clipLength(AnimationPlay2));
    show(DoorBlock2);
    setColliderEnabled(DoorBlock2, true);
}
