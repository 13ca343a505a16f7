#include "platform/fps/PlayerCamera.h"

#include <cmath>

#include "platform/core/Noise.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/TouchLook.h"

namespace engine {

namespace {
constexpr float kShakeRate = 10;  // noise units per second at shake speed 1
// Noise rows, far apart so the three angles move independently.
constexpr float kRowPitch = 11.3f, kRowYaw = 47.9f, kRowRoll = 83.1f;
constexpr float kRollShare = 0.3f;  // roll shakes less than pitch and yaw

float signedNoise(float t, float row) {
    return (Mathf::PerlinNoise(t, row) - 0.5f) * 2;
}
}  // namespace

void PlayerCamera::Start() {
    basePosition_.v = transform()->localPosition();
    Vector3 f = transform()->localRotation() * Vector3::forward;
    pitch_.v = -std::asin(Mathf::Clamp(f.y, -1.f, 1.f)) * Mathf::Rad2Deg;
    setPitch(pitch_.v);
}

void PlayerCamera::setPitch(float degrees) {
    pitch_.v = Mathf::Clamp(degrees, -pitchUpLimit, pitchDownLimit);
}

// The player turns as a whole, so the legs walk where the view looks; the view may sit deeper
// than a child of the player (under a camcorder rig).
Transform* PlayerCamera::body() const {
    if (const FirstPersonController* legs = this->legs()) return legs->transform();
    return transform()->parent() ? transform()->parent() : transform();
}

// Asked three times a frame from deep below the player; the controller found is kept while it
// stays above the view.
FirstPersonController* PlayerCamera::legs() const {
    FirstPersonController* legs = legs_.v.get();
    if (!legs || !transform()->IsChildOf(legs->transform()))
        legs_.v = legs = GetComponentInParent<FirstPersonController>();
    return legs;
}

void PlayerCamera::Look(Vector2 degrees) {
    Transform* body = this->body();
    if (degrees.x != 0) body->Rotate(Vector3::up, degrees.x, Space::World);
    if (degrees.y != 0) setPitch(pitch_.v - degrees.y);
}

// Someone else turned the view since the last frame (look-at, a cutscene): keep their pitch.
void PlayerCamera::adoptOutsideTurn() {
    if (!haveWritten_.v) return;
    Quaternion now = transform()->localRotation();
    if (Quaternion::Angle(now, written_.v) < 0.01f) return;
    Vector3 f = now * Vector3::forward;
    setPitch(-std::asin(Mathf::Clamp(f.y, -1.f, 1.f)) * Mathf::Rad2Deg);
    shake_.v = Vector3::zero;
}

void PlayerCamera::Update() {
    adoptOutsideTurn();
    // A switched-off controller (the pause menu) holds the view as well as the legs.
    const FirstPersonController* legs = this->legs();
    if (legs && !legs->enabled()) return;
    const TouchLook* look = GetComponentInParent<TouchLook>();
    if (allowInput && look) Look(look->lookVector());
}

void PlayerCamera::updateShake() {
    shakeTime_.v += Time::deltaTime * std::max(0.f, shakeSpeed) * kShakeRate;
    float t = shakeTime_.v, a = std::max(0.f, shakeAmount);
    shake_.v = {signedNoise(t, kRowPitch) * a, signedNoise(t, kRowYaw) * a,
                signedNoise(t, kRowRoll) * a * kRollShare};
}

void PlayerCamera::updateBob() {
    const FirstPersonController* fpc = legs();
    Vector3 v = fpc ? fpc->velocity() : Vector3::zero;
    v.y = 0;
    float speedCm = v.magnitude() * 100;
    bool walking = fpc && fpc->isGrounded() && speedCm > 1;
    float target = walking ? std::min(speedCm, std::max(0.f, bobInputVelocityCap)) / 100 : 0;
    bobWeight_.v = Mathf::MoveTowards(bobWeight_.v, target, bobReturnSpeed * Time::deltaTime);
    if (bobStepLength > 0)
        bobPhase_.v += v.magnitude() * Time::deltaTime / bobStepLength * 2 * Mathf::PI;
    float a = bobAmount * bobWeight_.v, ph = bobPhase_.v;
    bob_.v = {std::sin(ph) * a * 0.5f, -std::abs(std::sin(ph)) * a, 0};
}

void PlayerCamera::apply() {
    Quaternion q = Quaternion::Euler(pitch_.v + shake_.v.x, shake_.v.y, shake_.v.z);
    transform()->setLocalRotation(q);
    transform()->setLocalPosition(basePosition_.v + bob_.v);
    written_.v = q;
    haveWritten_.v = true;
}

void PlayerCamera::LateUpdate() {
    updateShake();
    updateBob();
    apply();
}

}  // namespace engine
