#pragma once
// The player's legs: walks the capsule character controller on the same object from the
// player's input (PlayerInput), runs while asked, falls with gravity and stops at walls.
// Speeds change smoothly so that starting and stopping do not jerk the view.
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class CharacterController;
class PlayerInput;

class FirstPersonController : public Behaviour {
public:
    float walkSpeed = 2.2f;       // [m/s]
    float runSpeed = 4.2f;        // [m/s]
    float backwardFactor = 0.7f;  // share of the speed when moving backwards [0..1]
    float acceleration = 12;      // [m/s^2] towards the wished speed, and to a stop
    float gravityMultiplier = 1;  // of the physics gravity

    // The controller's measured velocity over the last move [m/s].
    Vector3 velocity() const;
    bool isGrounded() const;
    CharacterController* characterController() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    ENGINE_REFLECT(FirstPersonController,
                   FIELDS(walkSpeed, runSpeed, backwardFactor, acceleration, gravityMultiplier))

private:
    Vector3 wishedVelocity() const;

    // Found once and kept: components never move between objects, so the one found stays the
    // answer until it is destroyed, and then the lookup runs again.
    mutable NotCopied<Ref<CharacterController>> controller_;
    mutable NotCopied<Ref<PlayerInput>> input_;
    NotCopied<Vector3> planar_;  // horizontal velocity being driven [m/s]
    NotCopied<float> fall_;      // vertical speed [m/s], negative down
};

}  // namespace engine
