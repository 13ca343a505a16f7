#include "doors/ClipDoors.h"

using namespace engine;

namespace {
void setOpen(const Ref<OcclusionPortal>& portal, bool open) {
    if (OcclusionPortal* p = need(portal)) p->open = open;
}
}  // namespace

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
    if (!steps_.closesPortal) co_return;
    co_await wait(clipLength(AnimationPlay));
    setOpen(OccluBox, false);
}
