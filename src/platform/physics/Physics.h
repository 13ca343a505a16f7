#pragma once
// What game code asks of physics besides its components: ray, sphere and box queries with layer
// masks and a trigger option, ignored collision pairs, contact data and the world settings. The
// world runs on Bullet; no Bullet type appears in this header.
//
// Queries see the world as of the last fixed step plus every collider enabled since (call
// SyncTransforms() to make them see poses that code changed since the step as well).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

class Rigidbody;

// Whether a query reports trigger colliders: as Physics::queriesHitTriggers() says, never, or
// always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;       // world position of the hit
    Vector3 normal;      // unit surface normal at the hit, facing the ray
    float distance = 0;  // metres from the ray origin
    Collider* collider = nullptr;

    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;  // the collider's attached rigid body, or null
};

// One point of a contact between two solid colliders, as seen by the receiver.
struct ContactPoint {
    Vector3 point;         // world position (midway between the two surfaces)
    Vector3 normal;        // unit, from the other collider towards this one
    float separation = 0;  // metres; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive. Valid only during the call.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Vector3 relativeVelocity;      // m/s: this body's velocity minus the other's, before the step
    Vector3 impulse;               // N*s the contact applied this step (zero on exit)
    std::span<const ContactPoint> contacts;  // empty on exit

    GameObject* gameObject() const;  // the other object
    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the other collider's rigid body, or null
};

class Physics {
public:
    // Layer 2, "Ignore Raycast", is left out of the default ray mask.
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr LayerMask DefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};
    static constexpr LayerMask AllLayers{~0u};
    static constexpr float kInfinity = Mathf::Infinity;

    // ---- settings (a new runtime starts from the defaults) ----
    static Vector3 gravity();  // m/s^2, default (0, -9.81, 0)
    static void setGravity(Vector3 g);
    static bool queriesHitTriggers();  // default true
    static void setQueriesHitTriggers(bool on);

    // ---- rays ----
    // The first collider along the ray (direction need not be unit length). A ray that starts
    // inside a box, sphere or capsule does not hit it; a mesh is hit on its front faces only.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        LayerMask mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        LayerMask mask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into caller storage, without allocating: the nearest hits that fit, nearest
    // first; returns how many were written.
    static int RaycastNonAlloc(
        Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
        float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- sweeps: a sphere (or capsule between two centres) moved along a direction ----
    // Colliders that already overlap the shape at its start are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            RaycastHit& hit, float maxDistance = kInfinity,
                            LayerMask mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps (every collider touching the volume, each once, in no set order) ----
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, LayerMask mask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(
        Vector3 center, float radius, std::span<Collider*> results, LayerMask mask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // halfExtents in metres along the box's own axes, turned by `orientation`.
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity,
        LayerMask mask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(
        Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
        Quaternion orientation = Quaternion::identity, LayerMask mask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- ignored pairs ----
    // Stops (or, with ignore false, restores) contacts and trigger events between two
    // colliders. It lasts while both exist, also across disabling.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Moves every collider that follows its object to the object's current pose now, instead
    // of at the next fixed step.
    static void SyncTransforms();
};

}  // namespace engine
