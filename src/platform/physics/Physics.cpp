// The static face of physics: settings and queries, forwarded to the current world.
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Turns each static physics call into a call on the current PhysicsWorld and translates the answer
// back into colliders. A query resolves its trigger option to a plain bool, lets the world search,
// then maps the slots it found to colliders through the world's records. Result lists stay inside
// the world, so they are copied out straight after the query that filled them. The two settings
// live here instead of in the world, so they can be read and set while no world exists; queries
// made then log an error and come back empty or false.
struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
};
Settings gSettings;

// Logs and returns null when no world exists, so callers must test the result. The name passed in
// completes the message, as in "Physics.Raycast needs a running engine::Runtime".
PhysicsWorld* world(const char* what) {
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) Log::error(std::string("Physics.") + what + " needs a running engine::Runtime");
    return w;
}

// UseGlobal reads the setting at each call, so a change takes effect from the next query. Ignore
// matches neither test and gives false.
bool hitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && gSettings.queriesHitTriggers);
}

// Distance is a separate argument because rays deliver metres in the hit, while a sweep delivers a
// fraction that CapsuleCast must first scale by its reach. The slot is looked up right away, while
// it still refers to the collider that was hit.
RaycastHit toHit(PhysicsWorld& w, const phys::Hit& h, float distance) {
    RaycastHit out;
    out.point = h.point;
    out.normal = h.normal;
    out.distance = distance;
    out.collider = w.rec(h.slot).collider;
    return out;
}

}  // namespace

// ---- hit and collision accessors

Transform* RaycastHit::transform() const {
    // A default-constructed hit has no collider, so this accessor and its siblings return null
    // instead of dereferencing it.
    return collider ? collider->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    // Asked of the collider at call time; the hit itself stores no rigid body.
    return collider ? collider->attachedRigidbody() : nullptr;
}
GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* Collision::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// ---- settings

Vector3 Physics::gravity() {
    return gSettings.gravity;
}
void Physics::setGravity(Vector3 g) {
    // A refused value leaves the previous gravity in force.
    if (!phys::finite(g)) {
        Log::error("Physics.gravity: a non-finite value was refused");
        return;
    }
    // Stored before the world is told, because applyGravitySetting() is handed no value. Without a
    // world the setting simply waits here.
    gSettings.gravity = g;
    if (PhysicsWorld* w = PhysicsWorld::current()) w->applyGravitySetting();
}
bool Physics::queriesHitTriggers() {
    return gSettings.queriesHitTriggers;
}
void Physics::setQueriesHitTriggers(bool on) {
    gSettings.queriesHitTriggers = on;
}

// ---- rays

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("Raycast");
    phys::Hit h;
    // On a miss, or without a world, the caller's hit is left untouched.
    if (!w || !w->raycast(origin, direction, maxDistance, mask.value, hitsTriggers(triggers), h))
        return false;
    hit = toHit(*w, h, h.distance);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignoredHit;
    // Passing a RaycastHit as the third argument selects the overload above, so this does not call
    // itself.
    return Raycast(origin, direction, ignoredHit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    PhysicsWorld* w = world("RaycastAll");
    if (!w) return out;
    int n = w->raycastAll(origin, direction, maxDistance, mask.value, hitsTriggers(triggers));
    out.reserve(size_t(n));
    for (const phys::Hit& h : w->lastHits()) out.push_back(toHit(*w, h, h.distance));
    return out;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("RaycastNonAlloc");
    if (!w) return 0;
    int n = w->raycastAll(origin, direction, maxDistance, mask.value, hitsTriggers(triggers));
    // With 5 hits and room for 3, the nearest 3 are written and 3 is returned. Entries past the
    // returned count keep their old contents.
    n = std::min(n, int(results.size()));
    for (int i = 0; i < n; ++i) {
        const phys::Hit& h = w->lastHits()[size_t(i)];
        results[size_t(i)] = toHit(*w, h, h.distance);
    }
    return n;
}

// ---- sweeps

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                          RaycastHit& hit, float maxDistance, LayerMask mask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("CapsuleCast");
    if (!w) return false;
    // maxDistance is left out of this test because infinity is a valid value for it, handled
    // below.
    if (!phys::finite(point1) || !phys::finite(point2) || !phys::finite(direction) ||
        !std::isfinite(radius)) {
        Log::error("Physics.CapsuleCast: a position, direction or radius is not finite; no hit");
        return false;
    }
    float len = direction.magnitude();
    // Written as negated comparisons so that a NaN maxDistance is turned away too. A zero
    // direction must stop here, before the division by len. These cases return false without a
    // log.
    if (!(len > 0) || !(maxDistance > 0) || !(radius > 0)) return false;
    // An endless sweep stops at a kilometre: far beyond any level, short enough for floats.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1000.f;
    phys::Hit h;
    // The sweep takes a full displacement, not a unit direction: direction (0, 0, 2) with
    // maxDistance 10 has len 2 and becomes (0, 0, 10).
    if (!w->sweep(point1, point2, radius, direction / len * reach, mask.value,
                  hitsTriggers(triggers), nullptr, false, h))
        return false;
    // The fraction is relative to reach, so 0.25 of a 10 m sweep is 2.5 m.
    hit = toHit(*w, h, h.fraction * reach);
    return true;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    // Two equal end points make a capsule of no length, which is a sphere. Input checks and log
    // messages are therefore CapsuleCast's, under its name.
    return CapsuleCast(origin, origin, radius, direction, hit, maxDistance, mask, triggers);
}

// ---- overlaps

namespace {
std::vector<Collider*> collidersOf(PhysicsWorld& w) {
    std::vector<Collider*> out;
    out.reserve(w.lastOverlaps().size());
    for (int slot : w.lastOverlaps()) out.push_back(w.rec(slot).collider);
    return out;
}
// Returns the number written, not the number found. Overlaps have no set order, so when the span
// is too small, which colliders are dropped is arbitrary.
int copyColliders(PhysicsWorld& w, std::span<Collider*> results) {
    size_t n = std::min(w.lastOverlaps().size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = w.rec(w.lastOverlaps()[i]).collider;
    return int(n);
}
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("OverlapSphere");
    if (!w) return {};
    w->overlapSphere(center, radius, mask.value, hitsTriggers(triggers));
    return collidersOf(*w);
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                   LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("OverlapSphereNonAlloc");
    if (!w) return 0;
    w->overlapSphere(center, radius, mask.value, hitsTriggers(triggers));
    return copyColliders(*w, results);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("OverlapBox");
    if (!w) return {};
    w->overlapBox(center, halfExtents, orientation, mask.value, hitsTriggers(triggers));
    return collidersOf(*w);
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, LayerMask mask,
                                QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("OverlapBoxNonAlloc");
    if (!w) return 0;
    w->overlapBox(center, halfExtents, orientation, mask.value, hitsTriggers(triggers));
    return copyColliders(*w, results);
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world("CheckSphere");
    // By default this skips layer 2, whereas OverlapSphere searches all layers, so the two can
    // disagree when called without a mask.
    return w && w->overlapSphere(center, radius, mask.value, hitsTriggers(triggers)) > 0;
}

// ---- pairs and sync

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    // Tested before the world is fetched, so a missing collider gives this warning even when no
    // runtime exists.
    if (!a || !b) {
        Log::warning("Physics.IgnoreCollision: a collider is missing; nothing changed");
        return;
    }
    if (PhysicsWorld* w = world("IgnoreCollision")) w->ignoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    // Uses current() directly instead of world(), so asking without a runtime answers false and
    // logs nothing.
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->ignored(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = world("SyncTransforms")) w->syncTransforms();
}

}  // namespace engine
