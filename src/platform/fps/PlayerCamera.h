#pragma once
// The player's view: a child of the player object tagged "MainCamera" (it carries the Camera).
// It turns the player about the vertical and pitches itself from the look control, within
// the pitch limits (not while the FirstPersonController is switched off), and adds a slow
// procedural shake and a head bob to what the player sees.
//
// Something else may turn the view (the script's look-at, a cutscene): the camera takes the
// pitch it finds over as its own instead of snapping back.
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class FirstPersonController;

class PlayerCamera : public Behaviour {
public:
    bool allowInput = true;     // off: the look control turns nothing
    float pitchDownLimit = 80;  // [degrees, 0..89] below the horizon
    float pitchUpLimit = 80;    // [degrees, 0..89] above it

    // Procedural shake: smooth noise on the view's rotation. shakeSpeed is how fast the noise
    // moves (0.1 a calm sway, near 2 a fit); shakeAmount its largest angle.
    float shakeSpeed = 0.1f;   // [>= 0]
    float shakeAmount = 1.5f;  // [degrees, >= 0]

    // Head bob: the view dips and sways with each step. Speeds above the input-velocity cap
    // do not feed it, so a higher cap lets the view bob more.
    float bobAmount = 0.04f;          // [m] at a fed speed of 100 cm/s
    float bobStepLength = 0.75f;      // [m] walked per bob cycle
    float bobInputVelocityCap = 100;  // [cm/s, >= 0]
    float bobReturnSpeed = 4;         // [1/s] how fast the view settles when standing

    float pitch() const { return pitch_.v; }  // [degrees], positive looks down
    void setPitch(float degrees);             // clamped to the limits
    // Turns by a look vector [degrees]: x to the right about the vertical, y upward.
    void Look(Vector2 degrees);
    // The offsets added this frame (for tests and effects).
    Vector3 shakeAngles() const { return shake_.v; }
    Vector3 bobOffset() const { return bob_.v; }

    void SetShakeSpeed(float s) { shakeSpeed = s; }
    void SetBobInputVelocityCap(float cap) { bobInputVelocityCap = cap; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    ENGINE_REFLECT(PlayerCamera,
                   FIELDS(allowInput, pitchDownLimit, pitchUpLimit, shakeSpeed, shakeAmount,
                          bobAmount, bobStepLength, bobInputVelocityCap, bobReturnSpeed),
                   OPS(SetShakeSpeed, SetBobInputVelocityCap))

private:
    Transform* body() const;
    FirstPersonController* legs() const;
    void adoptOutsideTurn();
    void updateShake();
    void updateBob();
    void apply();

    NotCopied<float> pitch_;
    NotCopied<Vector3> shake_, bob_;
    NotCopied<float> shakeTime_, bobPhase_, bobWeight_;
    NotCopied<Vector3> basePosition_;  // the local position level data gave
    NotCopied<Quaternion> written_;    // the local rotation last set here
    NotCopied<bool> haveWritten_;
    mutable NotCopied<Ref<FirstPersonController>> legs_;
};

}  // namespace engine
