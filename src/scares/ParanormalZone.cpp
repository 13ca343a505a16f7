/*
 * Takes rigid bodies listed in the level data or found by an overlap query at start, and puts them
 * through one timed coroutine. A trigger entry sets a latch and starts Effect, which waits, calls
 * lift to switch gravity off and record hover targets and old drags, pulls the bodies towards
 * those targets frame by frame, throws them, and finally restores drag and gravity. Bodies are
 * held by Ref and looked up again in each phase, since one may be destroyed while the coroutine is
 * suspended.
 */
#include "scares/ParanormalZone.h"

#include <algorithm>

#include "platform/physics/Physics.h"

using namespace engine;

namespace {
// The largest axis scales the search radius, so the sphere covers the object under uneven scale:
// (1, -3, 2) gives 3.
float largestOf(Vector3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}
Vector3 scaled(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// A direction of equal chance for the one spin each body gets.
Vector3 randomAxis() {
    return Quaternion::Euler(RandomF::Range(0.0f, 360.0f), RandomF::Range(0.0f, 360.0f),
                             RandomF::Range(0.0f, 360.0f)) *
           Vector3::right;
}
}  // namespace

void ParanormalZone::Start() {
    if (getBodiesAutomaticaly) gatherBodies();
}

void ParanormalZone::gatherBodies() {
    Collider* search = autoSearchCollider ? autoSearchCollider.get() : GetComponent<Collider>();
    if (!search) {
        Log::error("ParanormalZone on '" + gameObject()->path() + "': no collider to search with");
        return;
    }
    // Pending transform changes must reach the physics scene before the query, or it would test
    // colliders at their old places.
    Physics::SyncTransforms();
    const Transform& t = *transform();
    std::vector<Collider*> found;
    if (auto* sphere = dynamic_cast<SphereCollider*>(search)) {
        found =
            Physics::OverlapSphere(t.TransformPoint(sphere->center()),
                                   sphere->radius() * largestOf(t.localScale()), autodetectionMask);
    } else if (auto* box = dynamic_cast<BoxCollider*>(search)) {
        // Half-extents of the full size: the search reaches twice the box on each axis, as
        // the level layouts were tuned against.
        found = Physics::OverlapBox(t.TransformPoint(box->center()),
                                    scaled(box->size(), t.localScale()), t.rotation(),
                                    autodetectionMask);
    } else {
        Log::error("For auto body adding you should use only box or sphere colliders");
        return;
    }
    for (Collider* c : found) {
        // Looks only on the collider's own object, so a collider on a child object doesn't bring
        // in its parent's body.
        auto* body = c->gameObject()->GetComponent<Rigidbody>();
        // A body with several colliders turns up several times in found; it is added once, behind
        // those already listed.
        if (body && std::find(bodies.begin(), bodies.end(), Ref<Rigidbody>(body)) == bodies.end())
            bodies.emplace_back(body);
    }
}

void ParanormalZone::OnTriggerEnter(Collider* other) {
    if (wasTriggered || !other->CompareTag(activatorTag)) return;
    // Set before the coroutine starts, so a re-entry during the delay can't begin a second run.
    wasTriggered = true;
    StartCoroutine(Effect(Ref<Transform>(other->transform())));
}

// Each live body once, however often it was listed or found.
std::vector<ParanormalZone::Lifted> ParanormalZone::lift() {
    std::vector<Lifted> lifted;
    for (const Ref<Rigidbody>& ref : bodies) {
        Rigidbody* body = ref.get();
        if (!body || std::any_of(lifted.begin(), lifted.end(),
                                 [&](const Lifted& l) { return l.body.get() == body; }))
            continue;
        body->setUseGravity(false);
        Vector3 target = body->transform()->position() +
                         Vector3::up * RandomF::Range(floatingMinHeight, floatingMaxHeight);
        // The drags are saved before the next two lines overwrite them; Effect puts these values
        // back at the end.
        lifted.push_back({Ref<Rigidbody>(body), target, body->drag(), body->angularDrag()});
        body->setDrag(effectDrag);
        body->setAngularDrag(effectAngularDrag);
    }
    return lifted;
}

Co ParanormalZone::Effect(Ref<Transform> activator) {
    onPlayerEnter.Invoke();
    co_await wait(delay);
    onStartEffect.Invoke();
    // Called after the delay, so hover heights count from where the bodies lie by then.
    std::vector<Lifted> lifted = lift();
    for (Lifted& l : lifted)
        if (Rigidbody* b = l.body.get())
            b->AddTorque(randomAxis() * RandomF::Range(minRandomRotaion, maxRandomRotation));
    const double hoverEnd = Time::time + effectDuration;
    while (Time::time + Time::kEpsilon < hoverEnd) {
        // The velocity change ignores mass: a body 0.5 m below its target gains 1.5 m/s in each
        // frame at floatingSpeed 3, while effectDrag damps it.
        for (Lifted& l : lifted)
            if (Rigidbody* b = l.body.get())
                b->AddForce((l.hoverTarget - b->transform()->position()) * floatingSpeed,
                            ForceMode::VelocityChange);
        co_await nextFrame();
    }
    onStartMoveToPlayer.Invoke();
    // With the activator gone there is no throw, but the wait and the restore below still run, so
    // the bodies get their gravity back.
    if (Transform* target = activator.get()) {
        const Vector3 aim = target->position() + Vector3::up * verticalTargetShift;
        // Throw speed grows with distance: a body 2 m from the aim point with a drawn gain of 5
        // gains 10 m/s.
        for (Lifted& l : lifted)
            if (Rigidbody* b = l.body.get())
                b->AddForce((aim - b->transform()->position()) *
                                RandomF::Range(minMoveToPlayerSpeed, maxMoveToPlayerSpeed),
                            ForceMode::VelocityChange);
    }
    co_await wait(moveToPlayerDuration);
    for (Lifted& l : lifted)
        if (Rigidbody* b = l.body.get()) {
            b->setDrag(l.drag);
            b->setAngularDrag(l.angularDrag);
            b->setUseGravity(true);
        }
    onFinishMoveToPlayer.Invoke();
}
