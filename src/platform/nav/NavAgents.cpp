// Agents: joining the mesh, planning, and the per-frame steering on top of Detour's path
// corridor (corners to head for, local obstacle avoidance among neighbours, separation).
#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavWorld.h"

namespace engine::nav {

namespace {

constexpr int kMaxCorners = 4;         // corners looked ahead while steering
constexpr int kPlansPerFrame = 32;     // path searches per frame; more wait a frame
constexpr float kArrived = 1e-3f;      // [m] this close to its end a path is done
constexpr float kMovedByCode = 1e-3f;  // [m] an object moved further was moved by code
constexpr float kNeighbourReach = 8;   // neighbours within this many radii are avoided
constexpr float kGridCell = 2;         // [m] proximity grid cell
constexpr int kSeparationPasses = 2;
// Two agents that push each other close 70% of their overlap per pass where the mesh lets them
// move: 0.2 m becomes 0.06 m, then 0.018 m after the second pass.
constexpr float kSeparationShare = 0.35f;  // of the overlap each agent moves per pass
constexpr int kMaxBoundarySegments = 8;

// Once-only warnings (bits of NavMeshAgent::warned_).
constexpr uint32_t kWarnMove = 1, kWarnWarp = 2, kWarnTarget = 4;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}
float flatDistanceSqr(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
// NaN, infinity and negative values become 0, so an agent with a bad speed stands still.
float nonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
float positiveOr(float v, float fallback) {
    return std::isfinite(v) && v > 0 ? v : fallback;
}

// An agent's settings as steering may use them (bad values never reach the maths).
struct Motion {
    float speed, acceleration, angularSpeed, stoppingDistance, radius, height;
};
// Built afresh from the component on each call, so a setting changed by game code counts from the
// next use. Radius and height fall back to 0.5 and 2 because a zero size would be useless, and are
// then clamped to their limits.
Motion motionOf(const NavMeshAgent& a) {
    return {nonNegative(a.speed),
            nonNegative(a.acceleration),
            nonNegative(a.angularSpeed),
            nonNegative(a.stoppingDistance),
            float(NavMeshAgent::radiusLimit.clamp(positiveOr(a.radius, 0.5f))),
            float(NavMeshAgent::heightLimit.clamp(positiveOr(a.height, 2)))};
}

std::string where(const NavMeshAgent& a) {
    return a.gameObject() ? a.gameObject()->path() : std::string("(no object)");
}

// The speed from which braking at `deceleration`, frame by frame, stops exactly `gap` ahead.
float brakingSpeed(float gap, float deceleration, float dt) {
    // Keeps the division below away from zero; an agent that cannot brake gets no speed at all.
    if (deceleration <= 0) return 0;
    float perFrame = deceleration * dt;
    // Slowing by perFrame each frame from k * perFrame covers perFrame * dt * k(k + 1) / 2, and
    // this solves that for k. With deceleration 10, dt 0.1 and gap 0.6 the root is 3.5 and the
    // speed 3: the frames cover 0.3, 0.2 and 0.1 m. dt must be above 0, which navigate() ensures.
    return perFrame * (std::sqrt(0.25f + 2 * gap / (perFrame * dt)) - 0.5f);
}

// Distance along the corners from `from` [m].
float alongCorners(Vector3 from, const float* corners, int n) {
    float d = 0;
    for (int i = 0; i < n; ++i) {
        Vector3 c = v3(corners + i * 3);
        d += Vector3::Distance(from, c);
        from = c;
    }
    return d;
}

// The next corners of an agent's path and where they lead.
struct Ahead {
    // The arrays are filled by lookAhead alone. A default Ahead has n == 0, stands for having no
    // path, and must not be asked for last().
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = 0;
    float along = 0;      // [m] along the corners to the last of them
    bool toEnd = false;   // the last corner is the end of the path
    bool toLink = false;  // the last corner is the start of an off-mesh link
    Vector3 last() const { return v3(verts + (n - 1) * 3); }
};

Ahead lookAhead(AgentRec& r, dtNavMeshQuery* q) {
    Ahead a;
    a.n = r.corridor->findCorners(a.verts, a.flags, a.refs, kMaxCorners, q, r.filter.get());
    if (a.n == 0) {  // Detour drops an end closer than 1 cm; steer onto it still
        dtVcopy(a.verts, r.corridor->getTarget());
        a.flags[0] = DT_STRAIGHTPATH_END;
        a.refs[0] = 0;
        a.n = 1;
    }
    // Measured from r.pos and including height, so a climb counts towards the distance.
    a.along = alongCorners(r.pos, a.verts, a.n);
    // When the path has more corners than fit, the last one held is an ordinary corner: both flags
    // are false and steer() treats the way ahead as unlimited.
    a.toEnd = a.flags[a.n - 1] & DT_STRAIGHTPATH_END;
    a.toLink = a.flags[a.n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION;
    return a;
}

}  // namespace

AgentRec::AgentRec()
    : corridor(std::make_unique<dtPathCorridor>()), boundary(std::make_unique<dtLocalBoundary>()) {
    // One more than the longest plan, because Detour's setCorridor asserts that the polygon count
    // is below the capacity.
    corridor->init(kMaxPathPolys + 1);
}
AgentRec::~AgentRec() = default;

// ---------------------------------------------------------------- records

void World::agentEnabled(NavMeshAgent& a) {
    // A negative slot means the agent has no record yet. Enabling again keeps the old record, and
    // with it the destination.
    if (a.slot_.v < 0) {
        int slot;
        // Freed slots are filled before the array grows.
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            agents_[size_t(slot)] = std::make_unique<AgentRec>();
        } else {
            slot = int(agents_.size());
            agents_.push_back(std::make_unique<AgentRec>());
        }
        a.slot_.v = slot;
        AgentRec& r = *agents_[size_t(slot)];
        r.agent = &a;
        r.written = a.transform()->position();
        r.pos = r.written;
    }
    AgentRec& r = *agents_[size_t(a.slot_.v)];
    r.active = true;
    // Makes the next ensurePlaced() call place(), since the object may have been moved while the
    // agent was disabled.
    r.reanchor = true;
    r.warnedOffMesh = false;
}

void World::agentDisabled(NavMeshAgent& a) {
    if (AgentRec* r = rec(a)) {
        // The record and its slot stay, so the destination survives until the agent is enabled
        // again; place() then asks for a new plan.
        r->active = false;
        r->vel = r->dvel = Vector3::zero;
    }
}

void World::agentDestroyed(NavMeshAgent& a) {
    AgentRec* r = rec(a);
    if (!r) return;
    // The entry is emptied rather than erased because the other agents hold their slots as indexes
    // into this array.
    agents_[size_t(a.slot_.v)].reset();
    freeSlots_.push_back(a.slot_.v);
    a.slot_.v = -1;
}

AgentRec* World::rec(const NavMeshAgent& a) const {
    int s = a.slot_.v;
    if (s < 0 || s >= int(agents_.size()) || !agents_[size_t(s)]) return nullptr;
    AgentRec* r = agents_[size_t(s)].get();
    // The back pointer must match too, so a component carrying another agent's slot number gets
    // null rather than that agent's record.
    return r->agent == &a ? r : nullptr;
}

void World::warnOnce(AgentRec& r, uint32_t bit, const std::string& text) {
    // The bit stands for the call, not the reason: after one ignored Move on a disabled agent, a
    // later Move ignored for being off the mesh is not logged.
    if (r.agent->warned_.v & bit) return;
    r.agent->warned_.v |= bit;
    Log::warning(where(*r.agent) + ": " + text);
}

void World::refreshFilter(AgentRec& r) {
    // The area mask and the costs can change between calls, so methods run this before they use
    // the filter; it rebuilds only when one of them differs from what was last set.
    if (r.filterMask == r.agent->areaMask && r.filterCosts == costVersion_) return;
    r.filter.set(r.agent->areaMask, costs_);
    r.filterMask = r.agent->areaMask;
    r.filterCosts = costVersion_;
}

// ---------------------------------------------------------------- joining the mesh

void World::place(AgentRec& r) {
    Vector3 p = r.agent->transform()->position();
    r.written = p;
    // Cleared whatever the outcome. An agent that finds no mesh is tried again because placed is
    // false, not because of this flag.
    r.reanchor = false;
    r.remainingValid = false;
    if (r.onLink && r.placed) {  // mid-crossing: stays on the link, where the object now is
        r.pos = p;
        return;
    }
    refreshFilter(r);
    Vector3 on;
    PolyRef ref =
        mesh_ ? Searcher(*mesh_).placeAt(p, motionOf(*r.agent).height, r.filter.get(), on) : 0;
    // The path and velocity belong to the old spot and are dropped. The destination is kept, and a
    // successful placement requests a new plan to it.
    r.hasPath = false;
    r.onLink = false;
    r.vel = r.dvel = Vector3::zero;
    if (!ref) {
        r.placed = false;
        r.pending = false;
        // With a destination set, this status makes remainingDistance() report infinity instead of
        // 0.
        if (r.hasDestination) r.status = NavMeshPathStatus::PathInvalid;
        if (!r.warnedOffMesh)
            Log::warning(where(*r.agent) +
                         ": NavMeshAgent is not on the navigation mesh (nothing walkable within " +
                         "1 m of " + text(p) + "); it stays where it is");
        r.warnedOffMesh = true;
        return;
    }
    r.placed = true;
    r.warnedOffMesh = false;
    r.poly = ref;
    // The record takes the point on the mesh while written keeps where the object stands;
    // writeObject() sees the difference and moves the object onto the mesh.
    r.pos = on;
    r.corridor->reset(ref, f3(on));
    r.boundary->reset();
    r.meshVersion = mesh_->version;
    r.pending = r.hasDestination;
}

void World::syncFromObject(AgentRec& r) {
    Vector3 p = r.agent->transform()->position();
    // Compares with what was last written to the object, not with r.pos, so the agent's own steps
    // are not taken for outside moves. Both sides are squared.
    if ((p - r.written).sqrMagnitude() > kMovedByCode * kMovedByCode) r.reanchor = true;
}

bool World::ensurePlaced(AgentRec& r) {
    if (!mesh()) {
        // Without a mesh, place() is still called to drop the old state and give the warning. Once
        // that is done the test fails and later calls cost nothing.
        if (r.active && (r.reanchor || r.placed || !r.warnedOffMesh)) place(r);
        return false;
    }
    if (r.active) {
        if (r.placed && !r.reanchor) syncFromObject(r);
        // An active agent that is off the mesh searches again on each call, so it joins as soon as
        // something walkable is near.
        if (r.reanchor || !r.placed) place(r);
    }
    // A disabled agent is not placed afresh; the answer is its last known state.
    return r.placed;
}

// ---------------------------------------------------------------- paths

bool World::setDestination(AgentRec& r, Vector3 target) {
    if (!finite(target)) {
        warnOnce(r, kWarnTarget,
                 "NavMeshAgent.SetDestination: " + text(target) +
                     " is not a point; the destination stays");
        return false;
    }
    // Stored before the placement test so that it outlives a failure: when the agent joins the
    // mesh later, place() turns it into a pending plan.
    r.destination = target;
    r.hasDestination = true;
    r.remainingValid = false;
    if (!ensurePlaced(r)) {
        r.pending = false;
        r.hasPath = false;
        r.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    // The search waits for planPending(), so several calls before it cost one search. Until then
    // the agent goes on along its old path.
    r.pending = true;
    return true;
}

void World::planPending(int budget) {
    int n = int(agents_.size());
    // Starting where the last call stopped shares the budget fairly. With 40 pending agents in
    // slots 0 to 39, the first frame plans 0 to 31 and the next starts at 32, even if the early
    // slots ask again.
    int start = n ? planCursor_ % n : 0;
    for (int k = 0; k < n && budget > 0; ++k) {
        int i = (start + k) % n;
        AgentRec* r = agents_[size_t(i)].get();
        if (!r || !r->active || !r->placed || !r->pending) continue;
        planNow(*r);
        --budget;
        planCursor_ = i + 1;
    }
}

void World::planNow(AgentRec& r) {
    refreshFilter(r);
    scratchPolys_.resize(size_t(kMaxPathPolys));
    // During a link crossing the corridor already begins at the far side, so the new plan
    // continues from there and not from r.pos.
    PolyRef start = r.corridor->getFirstPoly();
    Vector3 from = v3(r.corridor->getPos());
    Vector3 end;
    NavMeshPathStatus status;
    int n = Searcher(*mesh_).plan(start, from, r.destination, r.filter.get(), scratchPolys_.data(),
                                  status, end);
    r.pending = false;
    r.remainingValid = false;
    r.status = n ? status : NavMeshPathStatus::PathInvalid;
    r.hasPath = n > 0;
    // The target is the end that plan() gave back, not the requested destination. If nothing was
    // found the old corridor stays, but hasPath is false and steer() ignores it.
    if (n) r.corridor->setCorridor(f3(end), scratchPolys_.data(), n);
}

bool World::calculatePath(AgentRec& r, Vector3 target, NavMeshPath& path) {
    // Cleared and given its target before the checks, so a failed call does not leave old corners
    // behind. The agent's own path is not changed.
    path.ClearCorners();
    NavPathAccess::target(path) = target;
    if (!finite(target) || !ensurePlaced(r)) return false;
    refreshFilter(r);
    return Searcher(*mesh_).calculate(r.corridor->getFirstPoly(), v3(r.corridor->getPos()), target,
                                      r.filter.get(), path);
}

bool World::setPath(AgentRec& r, const NavMeshPath& path) {
    if (path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty()) return false;
    if (!ensurePlaced(r)) return false;
    const std::vector<uint32_t>& polys = NavPathAccess::polys(path);
    // The last corner becomes the destination, so any later replan heads for the end of this path.
    Vector3 end = path.corners().back();
    r.destination = end;
    r.hasDestination = true;
    r.remainingValid = false;
    // Follow it from the polygon the agent stands on; a path from elsewhere (or from an older
    // mesh) only lends its end.
    PolyRef here = r.corridor->getFirstPoly();
    int from = -1;
    // Polygon references are comparable only within one mesh version, and on a link the corridor's
    // first polygon is not where the agent is.
    if (NavPathAccess::meshVersion(path) == mesh_->version && !r.onLink)
        for (size_t i = 0; i < polys.size() && from < 0; ++i)
            if (polys[i] == here) from = int(i);
    if (from < 0) {
        r.pending = true;
        return true;
    }
    // Drops the polygons before the agent's own: standing on index 3 of 10 leaves 7. The cap
    // respects the corridor's capacity.
    int n = std::min(int(polys.size()) - from, kMaxPathPolys);
    r.corridor->setCorridor(f3(end), polys.data() + from, n);
    r.hasPath = true;
    r.pending = false;
    r.status = path.status();
    return true;
}

void World::resetPath(AgentRec& r) {
    r.hasDestination = false;
    r.hasPath = false;
    r.pending = false;
    r.remainingValid = false;
    // Shrinks the corridor to the polygon underfoot. On a link it is left alone, because it
    // already starts on the far side while r.poly is still the near one. The velocity stays, so
    // steer() brakes the agent within its acceleration.
    if (r.placed && !r.onLink) r.corridor->reset(r.poly, f3(r.pos));
}

float World::remainingDistance(AgentRec& r) {
    // Infinity while the search waits, so a test for arrival right after SetDestination does not
    // succeed too early.
    if (r.pending) return Mathf::Infinity;
    if (r.hasDestination && (!r.placed || r.status == NavMeshPathStatus::PathInvalid))
        return Mathf::Infinity;
    // After arrive() the destination is still set but there is no path, and the answer is 0.
    if (!r.hasPath) return 0;
    if (r.remainingValid) return r.remaining;
    Vector3 from = v3(r.corridor->getPos());
    Searcher(*mesh_).corners(from, v3(r.corridor->getTarget()), r.corridor->getPath(),
                             r.corridor->getPathCount(), scratchCorners_);
    // On a link the corridor starts at the far end, so the rest of the crossing is added
    // separately.
    float d = r.onLink ? Vector3::Distance(r.pos, r.linkEnd) : 0;
    for (const Vector3& c : scratchCorners_) {
        d += Vector3::Distance(from, c);
        from = c;
    }
    r.remaining = d;
    r.remainingValid = true;
    return d;
}

// ---------------------------------------------------------------- moves by code

bool World::move(AgentRec& r, Vector3 offset) {
    // The order matters: ensurePlaced() runs only for an active agent with a usable offset, and
    // onLink is read after it because placing can change that flag.
    const char* why = !r.active          ? "the agent is disabled"
                      : !finite(offset)  ? "the offset is not a vector"
                      : !ensurePlaced(r) ? "the agent is not on the navigation mesh"
                      : r.onLink         ? "the agent is on an off-mesh link"
                                         : nullptr;
    if (why) {
        warnOnce(r, kWarnMove, std::string("NavMeshAgent.Move is ignored: ") + why);
        return false;
    }
    refreshFilter(r);
    Vector3 to = r.pos + offset;
    // The corridor keeps the move on the mesh, so the result may fall short of `to` or slide along
    // an edge; the position is read back from it.
    r.corridor->movePosition(f3(to), mesh_->query, r.filter.get());
    r.pos = v3(r.corridor->getPos());
    r.poly = r.corridor->getFirstPoly();
    r.remainingValid = false;
    Transform* t = r.agent->transform();
    t->setPosition(r.pos);
    // Read back from the transform, so syncFromObject() compares with what the object really holds
    // and does not take this move for one from outside.
    r.written = t->position();
    return true;
}

bool World::warp(AgentRec& r, Vector3 position) {
    MeshData* m = mesh();
    const char* why = !r.active           ? "the agent is disabled"
                      : !finite(position) ? "not a point"
                                          : nullptr;
    if (why) {
        warnOnce(r, kWarnWarp, std::string("NavMeshAgent.Warp is ignored: ") + why);
        return false;
    }
    refreshFilter(r);
    Vector3 on;
    PolyRef ref =
        m ? Searcher(*m).placeAt(position, motionOf(*r.agent).height, r.filter.get(), on) : 0;
    // Nothing has been changed so far, so a failed warp leaves the agent's place and path as they
    // were.
    if (!ref) return false;
    // Unlike place(), a warp forgets the destination as well, and the agent stands at the new spot
    // until it is given another.
    resetPath(r);
    r.placed = true;
    r.reanchor = false;
    r.onLink = false;
    r.poly = ref;
    r.pos = on;
    r.vel = r.dvel = Vector3::zero;
    r.corridor->reset(ref, f3(on));
    r.boundary->reset();
    r.meshVersion = m->version;
    Transform* t = r.agent->transform();
    t->setPosition(on);
    r.written = t->position();
    return true;
}

// ---------------------------------------------------------------- links

bool World::enterLink(AgentRec& r, PolyRef con) {
    dtPolyRef ends[2];
    float from[3], to[3];
    // When the corridor cannot cross, steer() goes on with ordinary walking in the same frame. On
    // success the corridor jumps to the far end, while r.pos and r.poly stay on the near side
    // until completeLink().
    if (!r.corridor->moveOverOffmeshConnection(con, ends, from, to, mesh_->query)) return false;
    r.onLink = true;
    r.linkPoly = con;
    r.linkStart = v3(from);
    r.linkEnd = v3(to);
    const dtOffMeshConnection* c = mesh_->mesh->getOffMeshConnectionByRef(con);
    // The connection's userId is used as an index into links; one out of range gives a null link,
    // and the crossing still works.
    r.link = c && c->userId < mesh_->links.size() ? mesh_->links[c->userId] : nullptr;
    r.vel = r.dvel = Vector3::zero;
    r.remainingValid = false;
    return true;
}

void World::completeLink(AgentRec& r) {
    if (!r.onLink) return;
    r.onLink = false;
    // Takes the corridor's start, which is the far side, so completing early jumps over whatever
    // part of the link is left.
    r.pos = v3(r.corridor->getPos());
    r.poly = r.corridor->getFirstPoly();
    r.vel = r.dvel = Vector3::zero;
    r.remainingValid = false;
    // The stored edges were gathered on the near side; the reset makes avoid() collect them again.
    r.boundary->reset();
    if (!r.active) return;  // a disabled agent leaves its object alone
    Transform* t = r.agent->transform();
    t->setPosition(r.pos);
    r.written = t->position();
}

OffMeshLinkData World::linkData(const AgentRec& r) const {
    OffMeshLinkData d;
    if (!r.onLink) return d;
    d.valid = true;
    d.activated = true;
    d.startPos = r.linkStart;
    d.endPos = r.linkEnd;
    d.offMeshLink = r.link;
    return d;
}

void World::crossLink(AgentRec& r, float dt) {
    const NavMeshAgent& a = *r.agent;
    if (!a.autoTraverseOffMeshLink || a.isStopped()) {
        r.vel = r.dvel = Vector3::zero;
        return;  // waits for CompleteOffMeshLink
    }
    float speed = motionOf(a).speed;
    Vector3 to = r.linkEnd - r.pos;
    float d = to.magnitude();
    // Finishes when this frame's step would reach the end. The second test also catches a distance
    // of zero, which the divisions below could not take.
    if (d <= speed * dt || d < kArrived) {
        completeLink(r);
        return;
    }
    // A straight line at full speed, height included, with no acceleration. The velocity below
    // keeps just the horizontal part.
    r.pos += to * (speed * dt / d);
    r.vel = r.dvel = flat(to * (speed / d));
    r.remainingValid = false;
}

// ---------------------------------------------------------------- steering

void World::arrive(AgentRec& r) {
    const float* end = r.corridor->getTarget();
    // Closes the last millimetre by moving the corridor onto its own target.
    r.corridor->movePosition(end, mesh_->query, r.filter.get());
    r.pos = v3(r.corridor->getPos());
    r.poly = r.corridor->getFirstPoly();
    r.hasPath = false;
    r.vel = r.dvel = Vector3::zero;
    r.remainingValid = false;
}

void World::findNeighbours() {
    size_t count = moving_.size();
    // near_ runs parallel to moving_: the positions in it, the ids in the grid and the stored
    // neighbour indexes all count entries of moving_, not agent slots.
    near_.assign(count, Neighbourhood{});
    // Cells as wide as the widest agent keep each insertion and search to a few cells.
    float cell = kGridCell;
    for (size_t i = 0; i < count; ++i)
        cell = std::max(cell, motionOf(*agents_[size_t(moving_[i])]->agent).radius);
    if (!grid_ || gridCapacity_ < int(count) || gridCell_ != cell) {
        // Room for twice the present count avoids a rebuild each time an agent joins: 70 agents
        // give a capacity of 140. A change of cell size rebuilds the grid as well.
        gridCapacity_ = std::max(64, int(count) * 2);
        gridCell_ = cell;
        grid_ = std::make_unique<dtProximityGrid>();
        grid_->init(gridCapacity_ * 4, cell);
    }
    grid_->clear();
    for (size_t i = 0; i < count; ++i) {
        const AgentRec& r = *agents_[size_t(moving_[i])];
        // Agents on a link stay out of the grid and get no neighbours of their own, so walkers do
        // not steer around them.
        if (r.onLink) continue;
        float rad = motionOf(*r.agent).radius;
        grid_->addItem((unsigned short)i, r.pos.x - rad, r.pos.z - rad, r.pos.x + rad,
                       r.pos.z + rad);
    }
    constexpr int kMaxFound = 32;
    unsigned short found[kMaxFound];
    for (size_t i = 0; i < count; ++i) {
        const AgentRec& r = *agents_[size_t(moving_[i])];
        if (r.onLink) continue;
        float reach = motionOf(*r.agent).radius * kNeighbourReach;
        int n = grid_->queryItems(r.pos.x - reach, r.pos.z - reach, r.pos.x + reach,
                                  r.pos.z + reach, found, kMaxFound);
        Neighbourhood& nb = near_[i];
        float dist[Neighbourhood::kMax];
        for (int k = 0; k < n; ++k) {
            if (found[k] == i) continue;
            float d = flatDistanceSqr(r.pos, agents_[size_t(moving_[found[k]])]->pos);
            // The query works on boxes and cells, so centres beyond the circular reach are dropped
            // here. A radius of 0.5 gives a reach of 4 m.
            if (d > reach * reach) continue;
            // Keep the nearest few, nearest first; ties keep the lower index for a steady order.
            int at = nb.count;
            while (at > 0 &&
                   (dist[at - 1] > d || (dist[at - 1] == d && nb.index[at - 1] > found[k])))
                --at;
            // A full list whose entries are all nearer has no place for this one.
            if (at >= Neighbourhood::kMax) continue;
            // Shifts the farther entries up by one; in a full list the farthest is overwritten.
            // Squared distances 1, 4, 9 with a new 3 become 1, 3, 4, 9.
            int last = std::min(nb.count, Neighbourhood::kMax - 1);
            for (int s = last; s > at; --s) {
                dist[s] = dist[s - 1];
                nb.index[s] = nb.index[s - 1];
            }
            dist[at] = d;
            nb.index[at] = found[k];
            nb.count = std::min(nb.count + 1, Neighbourhood::kMax);
        }
    }
}

void World::avoid(AgentRec& r, size_t self, Vector3& vel) {
    const Neighbourhood& nb = near_[self];
    // Without neighbours the wanted velocity passes unchanged, and walls are then left to the
    // corridor's movePosition.
    if (nb.count == 0) return;
    if (!avoidance_) {
        avoidance_ = std::make_unique<dtObstacleAvoidanceQuery>();
        avoidance_->init(Neighbourhood::kMax, kMaxBoundarySegments);
        avoidParams_ = std::make_unique<dtObstacleAvoidanceParams>();
        *avoidParams_ = {0.5f, 2, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 1};
    }
    const Motion m = motionOf(*r.agent);
    // The query object is shared by all agents, so the circles and segments of the previous one
    // must go first.
    avoidance_->reset();
    for (int k = 0; k < nb.count; ++k) {
        const AgentRec& o = *agents_[size_t(moving_[size_t(nb.index[k])])];
        // Agents are steered in turn: neighbours earlier in moving_ show this frame's position and
        // velocity, later ones still last frame's.
        avoidance_->addCircle(f3(o.pos), motionOf(*o.agent).radius, f3(o.vel), f3(o.dvel));
    }
    float reach = m.radius * kNeighbourReach;
    const float* centre = r.boundary->getCenter();
    // The nearby edges are gathered again once the agent is more than a quarter of its reach from
    // where they were collected (1 m for a radius of 0.5), or when their polygons no longer pass
    // the filter.
    if (dtVdist2DSqr(centre, f3(r.pos)) > dtSqr(reach * 0.25f) ||
        !r.boundary->isValid(mesh_->query, r.filter.get()))
        r.boundary->update(r.poly, f3(r.pos), reach, mesh_->query, r.filter.get());
    for (int k = 0; k < r.boundary->getSegmentCount(); ++k) {
        const float* s = r.boundary->getSegment(k);
        if (dtTriArea2D(f3(r.pos), s, s + 3) < 0) continue;  // facing away
        avoidance_->addSegment(s, s + 3);
    }
    float out[3];
    avoidance_->sampleVelocityAdaptive(f3(r.pos), m.radius, m.speed, f3(r.vel), f3(vel), out,
                                       avoidParams_.get());
    vel = flat(v3(out));
}

void World::steer(AgentRec& r, size_t self, float dt) {
    refreshFilter(r);
    const NavMeshAgent& a = *r.agent;
    const Motion m = motionOf(a);
    Ahead ahead = r.hasPath ? lookAhead(r, mesh_->query) : Ahead{};
    if (ahead.toEnd && ahead.along <= kArrived) {
        arrive(r);
        return;
    }
    // How near a link's start counts as being there: half the radius within limits, so 0.3 gives
    // 0.15 m and 0.5 or more gives 0.25 m.
    float reach = std::clamp(m.radius * 0.5f, 0.1f, 0.25f);
    if (ahead.toLink && flatDistanceSqr(r.pos, ahead.last()) <= reach * reach &&
        enterLink(r, ahead.refs[ahead.n - 1]))
        return;
    // How far the agent may still go before it has to stand [m].
    float gap = ahead.toEnd    ? ahead.along - m.stoppingDistance
                : ahead.toLink ? ahead.along
                               : Mathf::Infinity;
    // An agent that crosses links by itself keeps its speed up to the start; one that must wait
    // there for code brakes as at an end.
    bool brakes = (ahead.toEnd && a.autoBraking) || (ahead.toLink && !a.autoTraverseOffMeshLink);
    Vector3 desired;
    // Within the stopping distance gap is 0 or less and the desired velocity stays zero. The path
    // is kept, so the agent walks on if the stopping distance is lowered.
    if (ahead.n > 0 && !a.isStopped() && gap > 0) {
        float speed = brakes ? std::min(m.speed, brakingSpeed(gap, m.acceleration, dt)) : m.speed;
        desired = flat(v3(ahead.verts) - r.pos).normalized() * speed;
    }
    // Neighbours see the velocity before avoidance, that is, where this agent means to go.
    r.dvel = desired;
    Vector3 want = desired;
    // A standing agent skips avoidance; separate() can still push it aside.
    if (want.sqrMagnitude() > 0) avoid(r, self, want);
    advance(r, want, m.acceleration, gap, dt);
}

// Turns the velocity towards `want` within the acceleration and moves, no further than `gap`.
void World::advance(AgentRec& r, Vector3 want, float acceleration, float gap, float dt) {
    Vector3 change = want - r.vel;
    float most = acceleration * dt;
    // With acceleration 8 and dt 0.02 the velocity changes by at most 0.16 m/s in a frame, in any
    // direction, so turning costs acceleration too.
    if (change.sqrMagnitude() > most * most) change = change.normalized() * most;
    r.vel = flat(r.vel + change);
    Vector3 step = r.vel * dt;
    float len = step.magnitude(), room = std::max(gap, 0.f);
    // A gap of 0 or less leaves no room, so the agent stops at the stopping distance whatever
    // speed it still had.
    if (std::isfinite(gap) && len > room) step = step * (room / len);
    if (step.sqrMagnitude() < 1e-12f) {
        // A step under a micrometre is not made. The velocity is cleared only when standing is
        // wanted; otherwise it is kept so that a very slow start can build up over frames.
        if (want.sqrMagnitude() == 0) r.vel = Vector3::zero;
        return;
    }
    Vector3 before = r.pos;
    Vector3 to = r.pos + step;
    r.corridor->movePosition(f3(to), mesh_->query, r.filter.get());
    r.pos = v3(r.corridor->getPos());
    r.poly = r.corridor->getFirstPoly();
    r.vel = flat(r.pos - before) / dt;  // what it really did, sliding along edges included
    r.remainingValid = false;
}

// How far overlapping neighbours push entry `i` of moving_ this pass.
Vector3 World::separation(size_t i) const {
    const AgentRec& r = *agents_[size_t(moving_[i])];
    float ri = motionOf(*r.agent).radius;
    Vector3 push;
    for (int k = 0; k < near_[i].count; ++k) {
        size_t j = size_t(near_[i].index[k]);
        const AgentRec& o = *agents_[size_t(moving_[j])];
        float reach = ri + motionOf(*o.agent).radius;
        // Points from the neighbour to this agent. Radii of 0.5 and a distance of 0.8 overlap by
        // 0.2 m, which gives a push of 0.07 m this pass.
        Vector3 diff = flat(r.pos - o.pos);
        float d = diff.magnitude();
        if (d >= reach) continue;
        if (d < 1e-4f)  // on top of each other: part along x, by order
            push.x += (i < j ? -1.f : 1.f) * reach * kSeparationShare;
        else
            push += diff * ((reach - d) / d * kSeparationShare);
    }
    return push;
}

// Pushes overlapping agents apart, a share of the overlap per pass.
void World::separate() {
    size_t count = moving_.size();
    displace_.assign(count, Vector3::zero);
    for (int pass = 0; pass < kSeparationPasses; ++pass) {
        bool any = false;
        for (size_t i = 0; i < count; ++i) {
            // All pushes are worked out before any is applied, so within a pass the pushes do not
            // depend on who moves first.
            displace_[i] = agents_[size_t(moving_[i])]->onLink ? Vector3::zero : separation(i);
            any = any || displace_[i].sqrMagnitude() > 0;
        }
        if (!any) return;
        for (size_t i = 0; i < count; ++i) {
            if (displace_[i].sqrMagnitude() == 0) continue;
            AgentRec& r = *agents_[size_t(moving_[i])];
            Vector3 to = r.pos + displace_[i];
            // Going through the corridor keeps a pushed agent on the mesh. Its velocity is left
            // alone, so the push does not affect where writeObject() turns it.
            r.corridor->movePosition(f3(to), mesh_->query, r.filter.get());
            r.pos = v3(r.corridor->getPos());
            r.poly = r.corridor->getFirstPoly();
            r.remainingValid = false;
        }
    }
}

void World::writeObject(AgentRec& r, float dt) {
    Transform* t = r.agent->transform();
    if (!(r.pos == r.written)) {
        t->setPosition(r.pos);
        r.written = t->position();
    }
    float turn = motionOf(*r.agent).angularSpeed * dt;
    // Below 0.01 m/s the direction means little, so the object keeps its heading instead of
    // twitching.
    if (turn <= 0 || r.vel.sqrMagnitude() < 1e-4f) return;
    Quaternion now = t->rotation();
    Quaternion next = Quaternion::RotateTowards(now, Quaternion::LookRotation(r.vel), turn);
    if (!(next == now)) t->setRotation(next);
}

void World::navigate() {
    bool any = false;
    for (auto& r : agents_) any = any || (r && r->active);
    if (!any) return;
    // The steps build on each other: agents must be placed before planning, planned before
    // steering, and all steered before overlaps are resolved and objects written.
    for (auto& r : agents_)
        if (r && r->active) ensurePlaced(*r);
    if (!mesh_) return;
    planPending(kPlansPerFrame);
    float dt = Time::deltaTime;
    // Planning above still runs while time stands still. Nothing past this point may see a dt of
    // 0, because braking and the measured velocity divide by it.
    if (!(dt > 0)) return;
    moving_.clear();
    // moving_ holds slot numbers and stays fixed for the rest of the frame, which lets near_ and
    // displace_ share its indexes.
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i] && agents_[i]->active && agents_[i]->placed) moving_.push_back(int(i));
    findNeighbours();
    for (size_t i = 0; i < moving_.size(); ++i) {
        AgentRec& r = *agents_[size_t(moving_[i])];
        if (r.onLink)
            crossLink(r, dt);
        else
            steer(r, i, dt);
    }
    separate();
    for (int s : moving_)
        if (agents_[size_t(s)] && agents_[size_t(s)]->active) writeObject(*agents_[size_t(s)], dt);
}

}  // namespace engine::nav
