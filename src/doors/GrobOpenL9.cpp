/*
 * Starts everything at the tap except CubAlma, which waits for the lid's clip to end.
 */
#include "doors/GrobOpenL9.h"

#include "doors/DoorSteps.h"
#include "platform/physics/Collider.h"

using namespace engine;

Co GrobOpenL9::Picap() {
    hide(DoorOpen);
    show(DoorClose);
    show(AlmaCUB);
    // Stays off after the wait too, which is what makes the opening one-way.
    setColliderEnabled(GrobOFFpicap, false);
    playOnceOn(GrobAnimationRoot, openSound, openvolum);
    playClip(GrobAnimationRoot, GrobOpen);
    playOnce(Grom, GromSaund, openvolum);
    playClip(Level, SmaneSaund);
    co_await wait(clipLength(GrobOpen));
    show(CubAlma);
}
