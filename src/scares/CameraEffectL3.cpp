/*
 * Moves the camera between a violent and a calm setting through delayed coroutines, each ending in
 * shake.
 */
#include "scares/CameraEffectL3.h"

#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kFitShake = 1.81f, kFitBobCap = 400;  // [cm/s] cap
constexpr float kCalmShake = 0.1f, kCalmBobCap = 100;
}  // namespace

void CameraEffectL3::Start() {
    StartCoroutine("AmnesiaONC");
}

// Nothing cancels a waiting coroutine, so the one that wakes last decides the view: AmnesiaON and
// AmnesiaOFF called together end calm, as 0.5 s passes before 1 s.
void CameraEffectL3::AmnesiaON() {
    StartCoroutine("AmnesiaONC1");
}

void CameraEffectL3::AmnesiaOFF() {
    StartCoroutine("AmnesiaOFFC");
}

Co CameraEffectL3::AmnesiaONC() {
    co_await wait(0.5);
    hide(PlayerRun);
    shake(kFitShake, kFitBobCap);
}

Co CameraEffectL3::AmnesiaONC1() {
    co_await wait(0.5);
    shake(kFitShake, kFitBobCap);
}

Co CameraEffectL3::AmnesiaOFFC() {
    co_await wait(1);
    show(PlayerRun);
    shake(kCalmShake, kCalmBobCap);
}

void CameraEffectL3::shake(float speed, float bobCap) {
    scares::setShakeSpeed(*this, PlayerCamera, speed);
    scares::setBobCap(*this, PlayerCamera, bobCap);
}
