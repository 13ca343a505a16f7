/*
 * Turns the two on-screen phone buttons into coroutines that both begin by clearing the ringing
 * screen in pressed. Hanging up runs on into OnBrake, which restores what pressed hid, while
 * answering leaves for the end scene.
 */
#include "story/TelefonUpravlenie.h"

#include "flow/DeadLevel.h"
#include "flow/FadeInOut.h"
#include "flow/TheEND.h"

using namespace engine;

void TelefonUpravlenie::pressed() {
    setClipAndPlayOnce(ZvukSource, PolojitSound);
    hide(TelefonZvonokAnimation);
    hide(Otvet);
    hide(Polojit);
}

Co TelefonUpravlenie::ActiveTelefon() {
    pressed();
    show(DinamikON);
    show(ReverZone);
    show(Otvet2);
    co_await wait(kBeforeLook);
    startVhsLook(*this, PlayerCamera);
    show(OtvetitSound);
    co_await wait(kVoice);
    // The fade starts 2 + 5.3 = 7.3 s after the answer, and the scene is left at 9.3 s.
    FadeInOut::fadeOut(kFadeSpeed);
    co_await wait(kInBlack);
    co_await leaveFor(*this, "TheEND");
}

Co TelefonUpravlenie::Brake() {
    pressed();
    playClip(ObjectRootAnimationBG, SpriteBGNizBloc);
    hide(TelefonText);
    co_await wait(clipLength(SpriteBGNizBloc));
    show(Zamok);
    co_await wait(kLocked);
    co_await OnBrake();
}

Co TelefonUpravlenie::OnBrake() {
    hide(Zamok);
    playClip(ObjectRootAnimationBG, SpriteBGNizUnloc);
    co_await wait(clipLength(SpriteBGNizUnloc));
    show(TelefonZvonokAnimation);
    show(Otvet);
    show(Polojit);
    co_await wait(kBeforeCaller);
    show(TelefonText);
}
