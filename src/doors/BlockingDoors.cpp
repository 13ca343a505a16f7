/*
 * Each entry awaits the shared slam and adds its own objects before or after it. The slam frees
 * the way, waits for the clip or the sound, and only then blocks the way again.
 */
#include "doors/BlockingDoors.h"

#include "doors/DoorSteps.h"
#include "platform/physics/Collider.h"

using namespace engine;

Co BlockingDoor::slam(float volume, bool withClip) {
    hide(DoorBlock);
    setColliderEnabled(DoorBlock2, false);
    playOnce(SaundObjectPlay2, SaundPlay2, volume);
    if (withClip) playClip(ObjectRootAnimation2, AnimationPlay2);
    co_await wait(withClip ? clipLength(AnimationPlay2) : clipLength(SaundPlay2));
    show(DoorBlock2);
    setColliderEnabled(DoorBlock2, true);
}

Co AvtoAnimToo::Avto2() {
    co_await slamShut(volume);
    // Waits for the slam, so the item appears once the second door stands shut.
    show(QestPredmet);
}

Co AvtoClosedNotAnim::Avto() {
    co_await slamShutBySound(volume);
    SMSON();
}

void AvtoClosedNotAnim::SMSON() {
    showOnce(dclosed, MenuVopros, SMS, MenuOPen);
}

Co DoorBlockL02::Avto() {
    show(KeyInfo);
    show(QestMenu);
    co_await slamShut(volume);
}
