#pragma once
// A rigid body: moves its object (and the colliders below it that have no body of their own)
// under gravity, forces and contacts, one fixed step (Time::fixedDeltaTime) at a time. After
// each step the object's transform takes the body's pose; a pose set on the transform by code
// moves the body there at the next step, keeping its velocity.
//
// Drag means: every step, after forces and contacts, velocity is scaled by 1 / (1 + drag * dt)
// (angular velocity likewise by angularDrag), then the position advances by velocity * dt.
#include "platform/core/FieldTraits.h"

namespace engine {

namespace phys {
struct Body;
}

// How AddForce and AddTorque read their vector: a force [N] or acceleration [m/s^2] over the
// step, or an impulse [N*s] or velocity change [m/s] at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes the body may not move along or turn about (world axes). Combine the values freely.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class Rigidbody final : public Behaviour {
public:
    // ---- settings (fields) ----
    float mass() const { return mass_; }
    void setMass(float kg);  // > 0
    float drag() const { return drag_; }
    void setDrag(float d);  // >= 0, per second
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);  // >= 0, per second
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    // A kinematic body is moved only by its transform or MovePosition/MoveRotation; it pushes
    // others and is not pushed.
    void setIsKinematic(bool on);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);  // >= 0
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);

    // ---- state ----
    Vector3 velocity() const;  // m/s, world
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void setAngularVelocity(Vector3 w);
    Vector3 position() const;  // the body's object position as of the last step
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // ---- forces, applied at the next fixed step ----
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  // object axes
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);        // world axes
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `worldPoint`, fading linearly to zero at `radius` (radius 0: no fade);
    // upwardsModifier lowers the apparent centre by that many metres to lift bodies.
    void AddExplosionForce(float force, Vector3 worldPoint, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // ---- moves ----
    // A kinematic body reaches the pose during the next step (pushing what is in the way);
    // any other body is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    ENGINE_REFLECT(Rigidbody, FIELD_AS(mass_, "mass"), FIELD_AS(drag_, "drag"),
                   FIELD_AS(angularDrag_, "angularDrag"), FIELD_AS(useGravity_, "useGravity"),
                   FIELD_AS(isKinematic_, "isKinematic"),
                   FIELD_AS(maxAngularVelocity_, "maxAngularVelocity"),
                   FIELD_AS(constraints_, "constraints"))

    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);

private:
    friend class PhysicsWorld;
    void validate();
    bool refuseNonFinite(const char* what, Vector3 v) const;
    void settingsChanged();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float maxAngularVelocity_ = 7;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // Accumulated until the next step: force [N] and torque [N*m] over the step, immediate
    // changes of velocity [m/s] and angular velocity [rad/s], and an angular impulse [N*m*s].
    Vector3 force_, torque_, deltaV_, deltaW_, torqueImpulse_;
    phys::Body* body_ = nullptr;  // the world's body while in the world
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyConstraints, None, FreezePositionX, FreezePositionY,
                  FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ,
                  FreezePosition, FreezeRotation, FreezeAll)
ENGINE_ENUM_NAMES(engine::ForceMode, Force, Acceleration, Impulse, VelocityChange)
