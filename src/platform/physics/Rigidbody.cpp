/*
 * Carries a rigid body's settings and passes calls on it to a Bullet body that PhysicsWorld
 * builds. Settings live in fields here, and a change reaches the world only while body_ is set.
 * Velocity, centre of mass, move and sleep calls go through live(), which flushes the world first
 * when the body is still waiting to be built. Forces and torques take another path: they add up in
 * fields and never touch Bullet here. Non-finite vectors are refused before they can reach either
 * path.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using namespace phys;

namespace {

constexpr float kMinMass = 1e-4f;  // kg

// The live Bullet body, after building whatever waits.
btRigidBody* live(Body* const& body) {
    if (!body)
        if (PhysicsWorld* w = PhysicsWorld::current()) w->flush();
    return body ? body->rigid : nullptr;
}

}  // namespace

// Copies settings only. body_ and the accumulated forces are left out, so a copy never shares the
// source's Bullet body or inherits its pending pushes.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      constraints_(o.constraints_) {}

// ---------------------------------------------------------------- lifecycle

void Rigidbody::Awake() {
    validate();
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addRigidbody(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeRigidbody(this);
}

Rigidbody::~Rigidbody() {
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::current()) w->removeRigidbody(this);
}

void Rigidbody::validate() {
    auto fix = [&](const char* what, float& v, float lo) {
        // Written as "v >= lo" so that NaN fails the test and is replaced too. A mass of 0 becomes
        // 0.0001, which keeps the division by mass_ in AddForce defined.
        if (v >= lo) return;
        phys::warnFixed(*this, what, text(v), text(lo));
        v = lo;
    };
    fix("mass", mass_, kMinMass);
    fix("drag", drag_, 0);
    fix("angularDrag", angularDrag_, 0);
    fix("maxAngularVelocity", maxAngularVelocity_, 0);
}

// Returns true when the value was refused, so callers can return at once and leave their state
// untouched.
bool Rigidbody::refuseNonFinite(const char* what, Vector3 v) const {
    if (finite(v)) return false;
    std::string where = gameObject() ? gameObject()->path() : std::string("(no object)");
    Log::error(where + ": Rigidbody." + what + " refused a value that is not a finite number");
    return true;
}

void Rigidbody::settingsChanged() {
    if (!body_) return;
    if (PhysicsWorld* w = PhysicsWorld::current()) w->rigidbodyChanged(this);
}

// ---------------------------------------------------------------- settings

void Rigidbody::setMass(float kg) {
    mass_ = kg;
    // Must come before settingsChanged(), so the world is told only once mass_ is in range.
    validate();
    settingsChanged();
}
void Rigidbody::setDrag(float d) {
    drag_ = d;
    validate();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    validate();
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}
void Rigidbody::setIsKinematic(bool on) {
    isKinematic_ = on;
    settingsChanged();
}
void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = radiansPerSecond;
    validate();
}
void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    settingsChanged();
}

// ---------------------------------------------------------------- state

Vector3 Rigidbody::velocity() const {
    btRigidBody* r = live(body_);
    return r ? toVec(r->getLinearVelocity()) : Vector3::zero;
}
void Rigidbody::setVelocity(Vector3 v) {
    if (refuseNonFinite("velocity", v)) return;
    btRigidBody* r = live(body_);
    if (!r || isKinematic_) return;
    // The linear factor is per axis: an axis whose factor is 0 loses its part of the velocity.
    // Setting a velocity does not wake a sleeping body, hence the activate() call.
    r->setLinearVelocity(toBt(v) * r->getLinearFactor());
    r->activate();
}
Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* r = live(body_);
    return r ? toVec(r->getAngularVelocity()) : Vector3::zero;
}
void Rigidbody::setAngularVelocity(Vector3 w) {
    if (refuseNonFinite("angularVelocity", w)) return;
    btRigidBody* r = live(body_);
    if (!r || isKinematic_) return;
    r->setAngularVelocity(toBt(w) * r->getAngularFactor());
    r->activate();
}
// Reads the pose last synced or written, without forcing a flush; before a body exists the
// transform answers.
Vector3 Rigidbody::position() const {
    return body_ ? body_->last.p : transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return body_ ? body_->last.q : transform()->rotation();
}
Vector3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* r = live(body_);
    return r ? toVec(r->getCenterOfMassPosition()) : transform()->position();
}
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* r = live(body_);
    if (!r) return Vector3::zero;
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x offset. At
    // rest but spinning at (0, 2, 0), a point offset by (1, 0, 0) moves at (0, 0, -2).
    return toVec(r->getVelocityInLocalPoint(toBt(worldPoint) - r->getCenterOfMassPosition()));
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (refuseNonFinite("AddForce", f)) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * mass_;
            break;
        case ForceMode::Impulse:
            deltaV_ += f / mass_;
            break;
        case ForceMode::VelocityChange:
            deltaV_ += f;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (refuseNonFinite("AddTorque", t)) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            deltaW_ += t * Time::fixedDeltaTime;  // an angular acceleration over one step
            break;
        case ForceMode::Impulse:
            // Kept apart from deltaW_ because turning it into a spin takes the inertia, not a
            // division by mass_.
            torqueImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            deltaW_ += t;
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
    if (refuseNonFinite("AddForceAtPosition", f) ||
        refuseNonFinite("AddForceAtPosition", worldPoint))
        return;
    // The mass-free modes act like their massive twins on a body of this mass.
    if (mode == ForceMode::Acceleration) {
        f *= mass_;
        mode = ForceMode::Force;
    } else if (mode == ForceMode::VelocityChange) {
        // AddForce divides by the mass again, so the linear change stays as asked: with mass 2, a
        // change of 3 becomes an impulse of 6 and then 3. The torque below needs the scaled value.
        f *= mass_;
        mode = ForceMode::Impulse;
    }
    AddForce(f, mode);
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 worldPoint, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        refuseNonFinite("AddExplosionForce", worldPoint))
        return;
    // Lowering the centre tilts the push upwards; distance and falloff are measured from this
    // lowered point as well.
    Vector3 centre = worldPoint - Vector3::up * upwardsModifier;
    Vector3 away = worldCenterOfMass() - centre;
    float distance = away.magnitude();
    if (radius > 0 && distance > radius) return;
    // Falls linearly to 0 at the radius: force 100, radius 10 and distance 4 give 60. A radius of
    // 0 or less means full force at any distance.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vector3 dir = distance > 1e-6f ? away / distance : Vector3::up;
    AddForce(dir * (force * falloff), mode);
}

// ---------------------------------------------------------------- moves and sleep

void Rigidbody::MovePosition(Vector3 p) {
    if (refuseNonFinite("MovePosition", p)) return;
    if (live(body_) == nullptr) {
        transform()->setPosition(p);
        return;
    }
    Pose& target = body_->target;
    // The first move request starts from the last pose, so the rotation is kept. A later one keeps
    // what MoveRotation already asked for.
    if (!body_->moveTarget) target = body_->last;
    target.p = p;
    body_->moveTarget = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!finite(q)) {
        // The NaN vector serves only to trigger the shared error message.
        refuseNonFinite("MoveRotation", {NAN, 0, 0});
        return;
    }
    if (live(body_) == nullptr) {
        transform()->setRotation(q);
        return;
    }
    Pose& target = body_->target;
    if (!body_->moveTarget) target = body_->last;
    target.q = q.normalized();
    body_->moveTarget = true;
}

void Rigidbody::Sleep() {
    if (btRigidBody* r = live(body_)) {
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        r->setActivationState(ISLAND_SLEEPING);
    }
}
void Rigidbody::WakeUp() {
    // Forced, because a plain activate() skips kinematic bodies.
    if (btRigidBody* r = live(body_)) r->activate(true);
}
bool Rigidbody::IsSleeping() const {
    btRigidBody* r = live(body_);
    return r && !isKinematic_ && !r->isActive();
}

}  // namespace engine
