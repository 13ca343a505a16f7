/*
 * Turns the player's input into one CharacterController move per frame. Update eases a horizontal
 * velocity towards the wished one, builds up a separate vertical speed under gravity, moves by
 * their sum, then corrects both from what the move hit. The two speeds carry over between frames
 * until OnDisable clears them.
 */
#include "platform/fps/FirstPersonController.h"

#include "platform/fps/PlayerInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace engine {

namespace {
// Keeps a grounded capsule pressed to the floor so that walking down slopes and steps does
// not turn into small falls. [m/s]
constexpr float kGroundStick = 2;
}  // namespace

void FirstPersonController::Awake() {
    if (!characterController()) {
        Log::warning(gameObject()->path() +
                     ": FirstPersonController needs a CharacterController on the same object");
    }
}

namespace {
// Searches again while the reference is empty, so a component added later is still found.
template <class T>
T* kept(const Component& self, Ref<T>& ref) {
    if (!ref) ref = self.GetComponent<T>();
    return ref.get();
}
}  // namespace

CharacterController* FirstPersonController::characterController() const {
    return kept(*this, controller_.v);
}

Vector3 FirstPersonController::velocity() const {
    const CharacterController* cc = characterController();
    return cc ? cc->velocity() : Vector3::zero;
}

bool FirstPersonController::isGrounded() const {
    const CharacterController* cc = characterController();
    return cc && cc->isGrounded();
}

Vector3 FirstPersonController::wishedVelocity() const {
    const PlayerInput* in = kept(*this, input_.v);
    if (!in) return Vector3::zero;
    Vector2 m = in->move();
    float speed = in->running() ? runSpeed : walkSpeed;
    // With the default values, running backwards gives 4.2 * 0.7 = 2.94 m/s.
    if (m.y < 0) speed *= backwardFactor;
    Vector3 forward = transform()->forward(), right = transform()->right();
    // Flattened before normalizing, so a tilted transform does not shorten the step.
    forward.y = right.y = 0;
    Vector3 dir = forward.normalized() * m.y + right.normalized() * m.x;
    return dir * speed;
}

void FirstPersonController::Update() {
    CharacterController* cc = characterController();
    float dt = Time::deltaTime;
    if (!cc || dt <= 0) return;
    planar_.v = Vector3::MoveTowards(planar_.v, wishedVelocity(), acceleration * dt);
    // Drops the speed gathered in a fall on landing; an upward speed is left alone.
    if (cc->isGrounded() && fall_.v < 0) fall_.v = -kGroundStick;
    fall_.v += Physics::gravity().y * gravityMultiplier * dt;
    CollisionFlags hit = cc->Move((planar_.v + Vector3{0, fall_.v, 0}) * dt);
    // Without this the capsule would hang under a ceiling until gravity had used up the upward
    // speed.
    if (any(hit, CollisionFlags::Above) && fall_.v > 0) fall_.v = 0;
    // A wall takes away the speed into it, so that turning away does not start at full speed.
    Vector3 moved = cc->velocity();
    moved.y = 0;
    if (any(hit, CollisionFlags::Sides) && moved.sqrMagnitude() < planar_.v.sqrMagnitude())
        planar_.v = moved;
}

void FirstPersonController::OnDisable() {
    planar_.v = Vector3::zero;
    fall_.v = 0;
}

}  // namespace engine
