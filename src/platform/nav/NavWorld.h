#pragma once
// Private to the navigation module (and its benchmark): the built mesh, the per-runtime world
// that owns it and the agents' records. Recast and Detour classes are only forward-declared;
// the module's .cpp files include them.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/OffMeshLink.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtPathCorridor;
class dtLocalBoundary;
class dtObstacleAvoidanceQuery;
class dtProximityGrid;
struct dtObstacleAvoidanceParams;

namespace engine {

// Lets the module fill a NavMeshPath.
struct NavPathAccess {
    static NavMeshPathStatus& status(NavMeshPath& p) { return p.status_; }
    static std::vector<Vector3>& corners(NavMeshPath& p) { return p.corners_; }
    static std::vector<uint32_t>& polys(NavMeshPath& p) { return p.polys_; }
    static const std::vector<uint32_t>& polys(const NavMeshPath& p) { return p.polys_; }
    static uint64_t& meshVersion(NavMeshPath& p) { return p.meshVersion_; }
    static uint64_t meshVersion(const NavMeshPath& p) { return p.meshVersion_; }
    static Vector3& target(NavMeshPath& p) { return p.target_; }
    static Vector3 target(const NavMeshPath& p) { return p.target_; }
};

namespace nav {

using PolyRef = uint32_t;  // Detour's dtPolyRef (32-bit build)

// Vectors as Detour takes them (three floats) and back.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is passed to Detour as float[3]");
inline const float* f3(const Vector3& v) {
    return &v.x;
}
inline float* f3(Vector3& v) {
    return &v.x;
}
inline Vector3 v3(const float* p) {
    return {p[0], p[1], p[2]};
}
inline bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
std::string text(Vector3 v);  // "(x, y, z)" for messages

// Longest path an agent's corridor or a query holds [polygons].
inline constexpr int kMaxPathPolys = 1024;
// An agent joins the mesh (and a path starts) within this distance sideways [m]; up and
// down it reaches the agent's height.
inline constexpr float kPlaceReach = 1;

// Triangles and links gathered from the scene, in world space.
struct InputGeometry {
    std::vector<float> verts;    // x, y, z per vertex [m]
    std::vector<int> tris;       // three vertex indices per triangle, "up" faces clockwise
    std::vector<uint8_t> areas;  // area type per triangle
    Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};

    bool empty() const { return tris.empty(); }
    int vertexCount() const { return int(verts.size() / 3); }
    int addVertex(Vector3 v);
    void addTriangle(int a, int b, int c, uint8_t area) {
        tris.insert(tris.end(), {a, b, c});
        areas.push_back(area);
    }
};

struct LinkInput {
    Vector3 start, end;
    bool biDirectional = true;
    int area = 2;
    Ref<OffMeshLink> link;
    std::string where;  // object path, for messages
};

// Settings with every value inside its limits; each replaced value is a line in `faults`.
NavMeshBuildSettings sanitized(const NavMeshBuildSettings& in, std::vector<std::string>& faults);
// A settings file as NavMesh::loadSettings describes.
NavMeshBuildSettings loadSettingsFile(const std::string& file, std::vector<std::string>& errors);

// Static objects (and their links) among `objects`, active by their own flags and their
// parents', so it works on a scene that has been built but not started. Faults (a link with
// an unset end) go to `warnings`.
// The cells of the grid a build lays over the geometry (NavMeshBuildSettings::kMaxCells).
int64_t cellCount(const InputGeometry& geometry, const NavMeshBuildSettings& settings);
// The error for a level whose grid has more cells than kMaxCells, or empty.
std::string tooManyCells(const InputGeometry& geometry, const NavMeshBuildSettings& settings);
void collectGeometry(const std::vector<GameObject*>& objects, InputGeometry& geometry,
                     std::vector<LinkInput>& links, std::vector<std::string>& warnings);

// One built mesh and the query object that searches it.
class MeshData {
public:
    MeshData();
    ~MeshData();
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<Ref<OffMeshLink>> links;  // by the Detour connection's user id
    NavMeshBuildSettings settings;
    NavMeshStats stats;
    uint64_t version = 0;  // unique per build, so paths can tell which mesh they belong to
};

// Builds the tiles on all cores. Links that cannot join the mesh are warned about. Null when
// nothing walkable was found (or the level is too large for the settings).
std::unique_ptr<MeshData> buildMesh(const InputGeometry& geometry,
                                    const std::vector<LinkInput>& links,
                                    const NavMeshBuildSettings& settings,
                                    std::vector<std::string>& warnings);

// A query filter for an area mask with the given area costs.
class Filter {
public:
    Filter();
    ~Filter();
    void set(int areaMask, const float* costs);
    const dtQueryFilter* get() const { return filter_.get(); }

private:
    std::unique_ptr<dtQueryFilter> filter_;
};

// Searches on one mesh; scratch buffers are kept, so queries do not allocate.
class Searcher {
public:
    explicit Searcher(const MeshData& mesh) : mesh_(mesh) {}
    // The polygon and point nearest to `p` within `halfExtents`; 0 when none.
    PolyRef nearest(Vector3 p, Vector3 halfExtents, const dtQueryFilter* f, Vector3& point,
                    bool* over = nullptr) const;
    // The polygon an agent (or a path's start) stands on: within kPlaceReach sideways.
    PolyRef placeAt(Vector3 p, float height, const dtQueryFilter* f, Vector3& point) const;
    // Plans from (startRef, start) to `target`: the polygons into `polys`, the status, and the
    // point where the path ends. Returns the polygon count (0 for an invalid path).
    int plan(PolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter* f,
             PolyRef* polys, NavMeshPathStatus& status, Vector3& end) const;
    // Corner points of a polygon path into `out` (cleared first).
    void corners(Vector3 start, Vector3 end, const PolyRef* polys, int count,
                 std::vector<Vector3>& out) const;
    bool sample(Vector3 p, float maxDistance, const dtQueryFilter* f, NavMeshHit& hit) const;
    bool raycast(Vector3 from, Vector3 to, const dtQueryFilter* f, NavMeshHit& hit) const;
    // Full path computation into a NavMeshPath.
    bool calculate(PolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter* f,
                   NavMeshPath& path) const;
    int areaMaskOf(PolyRef ref) const;

private:
    int endNearest(PolyRef* polys, int n, Vector3 target, const dtQueryFilter* f,
                   Vector3& end) const;
    const MeshData& mesh_;
};

// What the world keeps of one agent. It outlives disabling; it goes with the component.
struct AgentRec {
    AgentRec();
    ~AgentRec();
    NavMeshAgent* agent = nullptr;
    bool active = false;   // enabled and on an active object
    bool placed = false;   // on the mesh; `poly`, `pos` and the corridor are valid
    bool reanchor = true;  // join the mesh again where the object stands
    bool warnedOffMesh = false;
    bool hasDestination = false;
    bool pending = false;  // a path to `destination` waits to be planned
    bool hasPath = false;
    bool onLink = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
    Vector3 destination;
    Vector3 pos;       // on the mesh (or on the link while crossing)
    Vector3 vel;       // [m/s] horizontal
    Vector3 dvel;      // [m/s] desired
    Vector3 written;   // the object position last written, to notice moves made by code
    PolyRef poly = 0;  // polygon under `pos`
    std::unique_ptr<dtPathCorridor> corridor;
    std::unique_ptr<dtLocalBoundary> boundary;
    Filter filter;
    int filterMask = 0;
    uint64_t filterCosts = 0;  // the cost version `filter` was made with
    // The link being crossed.
    Vector3 linkStart, linkEnd;
    PolyRef linkPoly = 0;
    Ref<OffMeshLink> link;
    // Remaining distance, computed when asked, until the agent moves or re-plans.
    float remaining = 0;
    bool remainingValid = false;
    uint64_t meshVersion = 0;
};

class World final : public Subsystem {
public:
    World();
    ~World() override;
    static World* current();

    const char* name() const override { return "navigation"; }
    void navigate() override;
    void reset() override;

    // ---- the mesh ----
    // The current mesh, rebuilt first when the active scene changed; null when empty.
    MeshData* mesh();
    void rebuild();
    NavMeshBuildSettings settings() const { return settings_; }
    void setSettings(const NavMeshBuildSettings& s);
    void useContentSettings() { fromContent_ = true; }
    float areaCost(int area) const;
    void setAreaCost(int area, float cost);
    const float* costs() const { return costs_; }
    uint64_t costVersion() const { return costVersion_; }
    int areaFromName(std::string_view name) const;
    // A filter for an area mask, for one-off queries.
    const dtQueryFilter* queryFilter(int areaMask);

    // ---- agents (NavMeshAgent delegates here) ----
    void agentEnabled(NavMeshAgent& a);
    void agentDisabled(NavMeshAgent& a);
    void agentDestroyed(NavMeshAgent& a);
    AgentRec* rec(const NavMeshAgent& a) const;
    // Joins the mesh now if it should and can; false when it is off the mesh.
    bool ensurePlaced(AgentRec& r);
    bool setDestination(AgentRec& r, Vector3 target);
    bool calculatePath(AgentRec& r, Vector3 target, NavMeshPath& path);
    bool setPath(AgentRec& r, const NavMeshPath& path);
    void resetPath(AgentRec& r);
    float remainingDistance(AgentRec& r);
    bool move(AgentRec& r, Vector3 offset);
    bool warp(AgentRec& r, Vector3 position);
    void completeLink(AgentRec& r);
    OffMeshLinkData linkData(const AgentRec& r) const;

private:
    void ensureFresh();
    void dropMeshState();
    void refreshFilter(AgentRec& r);
    void place(AgentRec& r);
    void syncFromObject(AgentRec& r);
    void planPending(int budget);
    void planNow(AgentRec& r);
    // The nearest agents of every entry of moving_, from where they stand this frame.
    void findNeighbours();
    void steer(AgentRec& r, size_t self, float dt);
    void advance(AgentRec& r, Vector3 want, float acceleration, float gap, float dt);
    Vector3 separation(size_t i) const;
    void avoid(AgentRec& r, size_t self, Vector3& vel);
    void separate();
    void crossLink(AgentRec& r, float dt);
    bool enterLink(AgentRec& r, PolyRef connection);
    void arrive(AgentRec& r);
    void writeObject(AgentRec& r, float dt);
    void warnOnce(AgentRec& r, uint32_t bit, const std::string& text);

    std::unique_ptr<MeshData> mesh_;
    bool built_ = false;
    int builtScene_ = -1;
    NavMeshBuildSettings settings_;
    bool fromContent_ = true;
    float costs_[NavMesh::kMaxAreas];
    uint64_t costVersion_ = 1;
    std::vector<NavMeshArea> appliedAreas_;
    Filter oneOff_;
    int oneOffMask_ = 0;
    uint64_t oneOffCosts_ = 0;

    std::vector<std::unique_ptr<AgentRec>> agents_;
    std::vector<int> freeSlots_;
    int planCursor_ = 0;
    std::unique_ptr<dtProximityGrid> grid_;
    int gridCapacity_ = 0;
    float gridCell_ = 0;  // [m]
    std::unique_ptr<dtObstacleAvoidanceQuery> avoidance_;
    std::unique_ptr<dtObstacleAvoidanceParams> avoidParams_;
    struct Neighbourhood {
        static constexpr int kMax = 6;
        int count = 0;
        int index[kMax];  // entries of moving_, nearest first
    };
    std::vector<int> moving_;          // slots updated this frame
    std::vector<Neighbourhood> near_;  // per entry of moving_
    std::vector<Vector3> displace_;    // separation, per entry of moving_
    std::vector<PolyRef> scratchPolys_;
    std::vector<Vector3> scratchCorners_;
};

}  // namespace nav
}  // namespace engine
