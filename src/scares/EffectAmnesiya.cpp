/*
 * Gives the camera a short fit, then calms it. AmnesiaON leads through AmnesiaONC to EffectON,
 * whose coroutine removes the filter and calls calm, about 2 s after the first call.
 */
#include "scares/EffectAmnesiya.h"

#include "platform/effects/Effects.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kFitShake = 0.9f, kCalmShake = 0.1f;
}

void EffectAmnesiya::AmnesiaON() {
    StartCoroutine("AmnesiaONC");
}

Co EffectAmnesiya::AmnesiaONC() {
    co_await wait(0.5);
    // An earlier fit's pending end would otherwise switch the filter off in the middle of this
    // one.
    StopCoroutine("AmnesiaONCEffect");
    scares::setShakeSpeed(*this, PlayerCamera, kFitShake);
    playClip(SaundEffect, Zvuk2);
    EffectON();
}

void EffectAmnesiya::EffectON() {
    scares::setPart<DrunkVisionEffect>(*this, PlayerCamera, true);
    StartCoroutine("AmnesiaONCEffect");
}

Co EffectAmnesiya::AmnesiaONCEffect() {
    co_await wait(1.5);
    scares::setPart<DrunkVisionEffect>(*this, PlayerCamera, false);
    calm();
}

void EffectAmnesiya::AmnesiaOFF() {
    StartCoroutine("AmnesiaOFFC");
}

Co EffectAmnesiya::AmnesiaOFFC() {
    co_await wait(1);
    calm();
}

void EffectAmnesiya::calm() {
    scares::setShakeSpeed(*this, PlayerCamera, kCalmShake);
    playClip(SaundEffect, Zvuk);
}
