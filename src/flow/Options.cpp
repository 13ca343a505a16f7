/*
 * Runs the view switch as one coroutine at a time; busy_ and the disabled collider both keep a
 * second touch out until the new view is shown.
 */
#include "flow/Options.h"

#include "flow/FadeInOut.h"
#include "flow/MenuTouch.h"
#include "platform/physics/Collider.h"

using namespace engine;

void Options::OnPointerDown() {
    if (busy_) return;
    busy_ = true;
    StartCoroutine(Switch());
}

Co Options::Switch() {
    playTouchSound(Sound, touchSound);
    setColliderEnabled(Buttn, false);
    FadeInOut::fadeOut();
    co_await wait(kWaitInBlack);
    show(CAM2);
    FadeInOut::fadeIn();
    setColliderEnabled(Buttn, true);
    busy_ = false;  // before CAM1 goes: the button may sit in it
    hide(CAM1);
}
