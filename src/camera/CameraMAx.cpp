#include "camera/CameraMAx.h"

#include "flow/FadeInOut.h"

using namespace engine;

namespace {
constexpr float kWaitBefore = 1.5f;  // [s] after the start
constexpr float kDarkSpeed = 0.2f;   // fader speed towards black
constexpr float kDarkTime = 2;       // [s] of darkening
constexpr float kClearSpeed = 0.5f;  // fader speed back to clear
}  // namespace

void CameraMAx::Start() {
    StartCoroutine(Dim());
}

Co CameraMAx::Dim() {
    co_await wait(kWaitBefore);
    FadeInOut::fadeOut(kDarkSpeed);
    co_await wait(kDarkTime);
    FadeInOut::fadeIn(kClearSpeed);
}
