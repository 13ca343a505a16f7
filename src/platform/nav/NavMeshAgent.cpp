// The agent component: settings checks and the calls that the navigation world answers.
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"

namespace engine {

// Connects the agent component to the navigation world, which holds the moving state (path,
// velocity, position, link) in a record per agent, while the component holds the settings. Awake
// repairs the settings, and enabling, disabling and destroying are reported to the world. The
// other calls look up the record through find and either read it or pass it to the world, with a
// fixed answer when there is none.
ENGINE_LIMITS(NavMeshAgent, radiusLimit, heightLimit)

namespace {

nav::World* world() {
    return nav::World::current();
}

// The world and its record of an agent; no record for one that was never enabled.
struct Found {
    // Null when there is no current world. `r` is then null too, so a non-null `r` proves `w`
    // usable and callers test only `r`.
    nav::World* w;
    nav::AgentRec* r;
};
Found find(const NavMeshAgent& a) {
    nav::World* w = world();
    return {w, w ? w->rec(a) : nullptr};
}

// Stream formatting keeps warnings short: -1 prints as "-1", where std::to_string would give
// "-1.000000".
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

// A value out of its limits is replaced, with a warning naming the object, so the agent moves
// sensibly instead of not at all or wildly.
void NavMeshAgent::Awake() {
    struct Check {
        const char* name;
        // Points at the agent's own field, so the loop can write the replacement back.
        float* value;
        float fallback;
        bool zeroAllowed;
    };
    const Check checks[] = {
        {"speed", &speed, 0, true},
        {"angularSpeed", &angularSpeed, 0, true},
        {"acceleration", &acceleration, 0, true},
        {"stoppingDistance", &stoppingDistance, 0, true},
        {"radius", &radius, 0.5f, false},
        {"height", &height, 2, false},
    };
    for (const Check& c : checks) {
        float v = *c.value;
        // The finite test is needed for infinity, which would pass the comparison. Zero is kept
        // for speed or stoppingDistance, but a radius of 0 becomes 0.5.
        bool ok = std::isfinite(v) && (c.zeroAllowed ? v >= 0 : v > 0);
        if (ok) continue;
        Log::warning(gameObject()->path() + ": NavMeshAgent " + c.name + " " + number(v) +
                     " is not valid; using " + number(c.fallback));
        *c.value = c.fallback;
    }
}

void NavMeshAgent::OnEnable() {
    if (nav::World* w = world()) w->agentEnabled(*this);
}

void NavMeshAgent::OnDisable() {
    if (nav::World* w = world()) w->agentDisabled(*this);
}

NavMeshAgent::~NavMeshAgent() {
    // Also runs for an agent that was never enabled, and possibly when no world is current.
    if (nav::World* w = world()) w->agentDestroyed(*this);
}

// ---- the calls: an agent the world does not know (never enabled) answers as off the mesh ----

bool NavMeshAgent::SetDestination(Vector3 target) {
    auto [w, r] = find(*this);
    return r && w->setDestination(*r, target);
}

Vector3 NavMeshAgent::destination() const {
    auto [w, r] = find(*this);
    // Without a destination this is the agent's own place, so a caller measuring the distance to
    // it gets 0.
    if (r && r->hasDestination) return r->destination;
    return nextPosition();
}

bool NavMeshAgent::hasPath() const {
    auto [w, r] = find(*this);
    return r && r->hasPath;
}

bool NavMeshAgent::pathPending() const {
    auto [w, r] = find(*this);
    return r && r->pending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    auto [w, r] = find(*this);
    return r ? r->status : NavMeshPathStatus::PathInvalid;
}

float NavMeshAgent::remainingDistance() const {
    auto [w, r] = find(*this);
    // Infinity rather than 0, so that an unknown agent is not mistaken for one that has arrived.
    return r ? w->remainingDistance(*r) : Mathf::Infinity;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    auto [w, r] = find(*this);
    if (r) return w->calculatePath(*r, target, path);
    // The caller may reuse a path object; clearing it keeps corners of an earlier plan from
    // passing as this result.
    path.ClearCorners();
    return false;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    auto [w, r] = find(*this);
    return r && w->setPath(*r, path);
}

void NavMeshAgent::ResetPath() {
    if (auto [w, r] = find(*this); r) w->resetPath(*r);
}

Vector3 NavMeshAgent::velocity() const {
    auto [w, r] = find(*this);
    return r ? r->vel : Vector3::zero;
}

void NavMeshAgent::setVelocity(Vector3 v) {
    auto [w, r] = find(*this);
    // Only the horizontal part is kept: (1, 5, 2) becomes (1, 0, 2). A NaN or infinite x or z
    // leaves the old velocity in place, while y is not checked because it is dropped.
    if (r && std::isfinite(v.x) && std::isfinite(v.z)) r->vel = {v.x, 0, v.z};
}

Vector3 NavMeshAgent::desiredVelocity() const {
    auto [w, r] = find(*this);
    return r ? r->dvel : Vector3::zero;
}

Vector3 NavMeshAgent::nextPosition() const {
    auto [w, r] = find(*this);
    // Before the agent has been placed, the record's position is not used; the object's position
    // stands in, or zero for a component without an object.
    if (r && r->placed) return r->pos;
    return gameObject() ? transform()->position() : Vector3::zero;
}

bool NavMeshAgent::isOnNavMesh() const {
    auto [w, r] = find(*this);
    return r && w->ensurePlaced(*r);
}

bool NavMeshAgent::Move(Vector3 offset) {
    auto [w, r] = find(*this);
    return r && w->move(*r, offset);
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto [w, r] = find(*this);
    return r && w->warp(*r, position);
}

bool NavMeshAgent::isOnOffMeshLink() const {
    auto [w, r] = find(*this);
    return r && r->onLink;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    auto [w, r] = find(*this);
    // The default value has `valid` false, which callers can test without asking isOnOffMeshLink
    // first.
    return r ? w->linkData(*r) : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (auto [w, r] = find(*this); r) w->completeLink(*r);
}

}  // namespace engine
