// Searches on a built mesh: nearest polygons, paths and their corners, ray casts, samples.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "platform/nav/NavWorld.h"

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    size_t n = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), n, results.begin());
    return int(n);
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    polys_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

namespace nav {

namespace {

constexpr int kMaxStraight = kMaxPathPolys * 2 + 2;  // corners of the longest path
constexpr int kMaxRayPolys = 256;
constexpr int kMaxAround = 128;   // polygons searched for a nearer end of a cut-off path
constexpr float kOnMesh = 0.01f;  // [m] a ray starts on the mesh within this distance sideways
// Ever wider searches for a path's end, so that a far target still gets a partial path [m].
constexpr float kTargetReach[] = {kPlaceReach, 5, 25, 125};

// Scratch for corner points, per thread so that tools may query from workers.
float* straightBuffer() {
    thread_local std::vector<float> buffer(size_t(kMaxStraight) * 3);
    return buffer.data();
}

}  // namespace

Filter::Filter() : filter_(std::make_unique<dtQueryFilter>()) {}
Filter::~Filter() = default;

void Filter::set(int areaMask, const float* costs) {
    filter_->setIncludeFlags((unsigned short)(unsigned(areaMask) & 0xffffu));
    filter_->setExcludeFlags(0);
    for (int i = 0; i < NavMesh::kMaxAreas; ++i) filter_->setAreaCost(i, costs[i]);
}

PolyRef Searcher::nearest(Vector3 p, Vector3 halfExtents, const dtQueryFilter* f, Vector3& point,
                          bool* over) const {
    dtPolyRef ref = 0;
    float pt[3];
    bool isOver = false;
    if (dtStatusFailed(mesh_.query->findNearestPoly(f3(p), f3(halfExtents), f, &ref, pt, &isOver)))
        return 0;
    if (ref) point = v3(pt);
    if (over) *over = isOver;
    return ref;
}

PolyRef Searcher::placeAt(Vector3 p, float height, const dtQueryFilter* f, Vector3& point) const {
    return nearest(p, {kPlaceReach, std::max(height, 0.1f), kPlaceReach}, f, point);
}

namespace {
// Whether a path that ends at `end` has reached `target`: close sideways (a target standing
// against a wall is still reached) and no further up than the agent is tall.
bool reaches(const NavMeshBuildSettings& s, Vector3 end, Vector3 target) {
    float side = s.agentRadius + s.cellSize;
    float dx = target.x - end.x, dz = target.z - end.z;
    float dy = target.y - end.y;
    return dx * dx + dz * dz <= side * side && dy >= -(s.maxClimb + s.cellHeight) &&
           dy <= s.agentHeight;
}
}  // namespace

int Searcher::plan(PolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter* f,
                   PolyRef* polys, NavMeshPathStatus& status, Vector3& end) const {
    status = NavMeshPathStatus::PathInvalid;
    PolyRef endRef = 0;
    Vector3 endPt;
    for (float reach : kTargetReach) {
        endRef =
            nearest(target, {reach, std::max(reach, mesh_.settings.agentHeight), reach}, f, endPt);
        if (endRef) break;
    }
    if (!endRef) {  // far from everything: search the whole mesh
        Vector3 span = Vector3::Max(target - mesh_.stats.boundsMin, mesh_.stats.boundsMax - target);
        Vector3 ext{std::fabs(span.x) + 1, std::fabs(span.y) + 1, std::fabs(span.z) + 1};
        endRef = nearest(target, ext, f, endPt);
    }
    if (!startRef || !endRef) return 0;
    int n = 0;
    dtStatus st =
        mesh_.query->findPath(startRef, endRef, f3(start), f3(endPt), f, polys, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return 0;
    bool cut = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != endRef;
    if (cut) n = endNearest(polys, n, target, f, endPt);
    end = endPt;
    status = !cut && reaches(mesh_.settings, endPt, target) ? NavMeshPathStatus::PathComplete
                                                            : NavMeshPathStatus::PathPartial;
    return n;
}

// A cut-off search ends in a polygon near the target, not always the nearest one: look
// around it for the reachable point nearest to the target, and end the path there.
int Searcher::endNearest(PolyRef* polys, int n, Vector3 target, const dtQueryFilter* f,
                         Vector3& end) const {
    const dtNavMeshQuery& q = *mesh_.query;
    float pt[3];
    if (dtStatusFailed(q.closestPointOnPoly(polys[n - 1], f3(target), pt, nullptr))) return n;
    end = v3(pt);
    float best = Vector3::Distance(end, target);
    dtPolyRef around[kMaxAround], parent[kMaxAround];
    int count = 0;
    if (dtStatusFailed(q.findPolysAroundCircle(polys[n - 1], f3(target), best + 0.01f, f, around,
                                               parent, nullptr, &count, kMaxAround)))
        return n;
    int bestAt = 0;
    for (int i = 1; i < count; ++i) {
        if (dtStatusFailed(q.closestPointOnPoly(around[i], f3(target), pt, nullptr))) continue;
        float d = Vector3::Distance(v3(pt), target);
        if (d >= best - 1e-4f) continue;
        best = d;
        end = v3(pt);
        bestAt = i;
    }
    // Extend the path through the parents that lead from its last polygon to the better one.
    dtPolyRef chain[kMaxAround];
    int length = 0;
    for (int i = bestAt; i > 0 && length < kMaxAround;) {
        chain[length++] = around[i];
        int p = 0;
        while (p < count && around[p] != parent[i]) ++p;
        i = p < count ? p : 0;
    }
    for (int k = length - 1; k >= 0 && n < kMaxPathPolys; --k) polys[n++] = chain[k];
    return n;
}

void Searcher::corners(Vector3 start, Vector3 end, const PolyRef* polys, int count,
                       std::vector<Vector3>& out) const {
    out.clear();
    float* buffer = straightBuffer();
    int n = 0;
    mesh_.query->findStraightPath(f3(start), f3(end), polys, count, buffer, nullptr, nullptr, &n,
                                  kMaxStraight);
    for (int i = 0; i < n; ++i) out.push_back(v3(buffer + i * 3));
}

bool Searcher::calculate(PolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter* f,
                         NavMeshPath& path) const {
    std::vector<uint32_t>& polys = NavPathAccess::polys(path);
    std::vector<Vector3>& points = NavPathAccess::corners(path);
    NavPathAccess::target(path) = target;
    NavPathAccess::meshVersion(path) = mesh_.version;
    polys.resize(size_t(kMaxPathPolys));
    Vector3 end;
    NavMeshPathStatus& status = NavPathAccess::status(path);
    int n = plan(startRef, start, target, f, polys.data(), status, end);
    polys.resize(size_t(n));
    if (n == 0) {
        points.clear();
        return false;
    }
    corners(start, end, polys.data(), n, points);
    return true;
}

int Searcher::areaMaskOf(PolyRef ref) const {
    unsigned char area = 0;
    if (dtStatusFailed(mesh_.mesh->getPolyArea(ref, &area))) return 0;
    return 1 << area;
}

bool Searcher::sample(Vector3 p, float maxDistance, const dtQueryFilter* f, NavMeshHit& hit) const {
    hit = {};
    if (!(maxDistance > 0)) return false;
    Vector3 ext{maxDistance, maxDistance, maxDistance};
    if (!std::isfinite(maxDistance)) {
        Vector3 span = Vector3::Max(p - mesh_.stats.boundsMin, mesh_.stats.boundsMax - p);
        ext = {std::fabs(span.x) + 1, std::fabs(span.y) + 1, std::fabs(span.z) + 1};
    }
    Vector3 pt;
    PolyRef ref = nearest(p, ext, f, pt);
    if (!ref) return false;
    float d = Vector3::Distance(p, pt);
    if (d > maxDistance) return false;
    hit.position = pt;
    hit.distance = d;
    hit.mask = areaMaskOf(ref);
    hit.hit = true;
    return true;
}

bool Searcher::raycast(Vector3 from, Vector3 to, const dtQueryFilter* f, NavMeshHit& hit) const {
    hit = {};
    Vector3 start;
    bool over = false;
    PolyRef ref =
        nearest(from, {0.5f, std::max(mesh_.settings.agentHeight, 0.1f), 0.5f}, f, start, &over);
    float dx = start.x - from.x, dz = start.z - from.z;
    if (!ref || (!over && dx * dx + dz * dz > kOnMesh * kOnMesh)) {
        hit.position = from;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxRayPolys];
    int nvisited = 0;
    if (dtStatusFailed(mesh_.query->raycast(ref, f3(start), f3(to), f, &t, normal, visited,
                                            &nvisited, kMaxRayPolys)) ||
        nvisited == 0) {
        hit.position = start;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    bool blocked = t <= 1;
    Vector3 at = blocked ? start + (to - start) * t : to;
    float h = at.y;
    if (dtStatusSucceed(mesh_.query->getPolyHeight(visited[nvisited - 1], f3(at), &h))) at.y = h;
    hit.position = at;
    hit.distance = Vector3::Distance(start, at);
    hit.normal = blocked ? v3(normal) : Vector3::zero;
    hit.mask = areaMaskOf(visited[nvisited - 1]);
    hit.hit = blocked;
    return blocked;
}

}  // namespace nav
}  // namespace engine
