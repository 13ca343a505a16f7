#include "story/TheENDLL11.h"

#include "flow/DeadLevel.h"
#include "flow/FadeInOut.h"

using namespace engine;

namespace {
constexpr const char* kNext = "Dead2";
}

void TheENDLL11::setSpeed(float scale) {
    Time::timeScale = scale;
    for (const Ref<AudioSource>* s : {&Saund1, &Saund2, &Saund3})
        if (AudioSource* source = need(*s)) source->pitch = scale;
    slowed_ = scale != 1;
}

Co TheENDLL11::Picap() {
    if (begun_ || !canLeaveFor(*this, kNext)) co_return;
    begun_ = true;
    hide(Spher);
    show(Freez);
    hide(DoorOPEN);
    setTouchable(Pause, false);
    for (const Ref<Camera>* c : {&PlayerCamera, &PlayerCamera1, &PlayerCamera2})
        setCameraEnabled(*c, false);
    show(MaxSinema);
    show(AllesaSinema);
    co_await wait(1);
    setSpeed(kSlowMotion);
    co_await wait(kSlowFor);
    setSpeed(1);
    show(AllesaCrash);
    co_await wait(2);
    FadeInOut::fadeOut(kFadeSpeed);
    co_await wait(kInBlack);
    setCameraEnabled(MaxCamera, false);
    co_await leaveFor(*this, kNext, need(Player), need(PlayerNGUI));
}

// Stopped in the slow part (its object switched off, or the scene changed under it): the rest
// of the game must not run at 0.3. Only the game's clock: the sounds go with the scene.
void TheENDLL11::leaveSlowMotion() {
    if (slowed_) Time::timeScale = 1;
    slowed_ = false;
}

void TheENDLL11::OnDisable() {
    if (!gameObject()->activeInHierarchy()) leaveSlowMotion();
}

void TheENDLL11::OnDestroy() {
    leaveSlowMotion();
}
