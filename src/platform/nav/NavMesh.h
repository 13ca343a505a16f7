#pragma once
// The navigation mesh and what game code asks of it: paths, nearest points, straight-line ray
// casts. The mesh is built from the static geometry of the scene (objects marked static: their
// enabled, solid colliders and the meshes of their renderers) and from the OffMeshLink
// components; agents (NavMeshAgent.h) walk on it. No Recast or Detour type appears here.
//
// When it is built: on first use after a scene became active (a query, an agent update), so a
// scene load costs one build and a scene that never navigates costs none. Code that changes
// static geometry itself (tests, tools, additive loads) calls NavMesh::Build().
//
// A scene without walkable geometry has an empty mesh: every query fails (false, invalid path)
// and agents stay where they are.
//
// Areas: every polygon carries one of kMaxAreas area types (0 Walkable, 1 Not Walkable,
// 2 Jump unless navigation.json renames them); an area mask has bit N set for area N, and
// AllAreas (-1) lets everything through. The cost of an area multiplies the length of a path
// through it when paths are chosen.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class OffMeshLink;
struct TypeInfo;

enum class NavMeshPathStatus {
    PathComplete,  // reaches the requested end
    PathPartial,   // ends at the reachable point nearest to the requested end
    PathInvalid,   // no path: the start is not on the mesh, or there is no mesh
};

// A path as corner points (where it turns), start and end included. Kept by value; an agent
// can be given one with NavMeshAgent::SetPath. Belongs to the mesh it was computed on: after a
// rebuild an agent re-plans to its end instead of following it.
class NavMeshPath {
public:
    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vector3>& corners() const { return corners_; }
    // Copies as many corners as fit; returns how many were written.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    // Forgets the corners; the status becomes PathInvalid.
    void ClearCorners();

private:
    friend struct NavPathAccess;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;
    std::vector<uint32_t> polys_;  // the mesh polygons it crosses, start first
    uint64_t meshVersion_ = 0;     // the build they belong to
    Vector3 target_;               // the end that was asked for
};

// What SamplePosition and Raycast report.
struct NavMeshHit {
    Vector3 position;                  // the point found (the hit point, or the ray's end)
    Vector3 normal;                    // Raycast: unit normal of the edge that was hit
    float distance = Mathf::Infinity;  // [m] from the query's origin
    int mask = 0;                      // area mask of the polygon at `position`
    bool hit = false;                  // SamplePosition: found; Raycast: an edge was hit
};

struct NavMeshArea {
    std::string name;
    float cost = 1;  // [>= 1] multiplies path length through this area
};

// How the mesh is built: content/navigation.json, every field optional, e.g.
//   {"agentRadius": 0.25, "agentHeight": 2, "maxClimb": 0.4, "maxSlope": 45,
//    "cellSize": 0.125, "cellHeight": 0.05, "tileSize": 128, "minRegionArea": 1,
//    "areas": [{"name": "Walkable", "cost": 1}, {"name": "Not Walkable"},
//              {"name": "Jump", "cost": 2}]}
// The defaults below suit a 0.5 m wide, 2 m tall monster.
struct NavMeshBuildSettings {
    float agentRadius = 0.25f;  // [m] clearance kept from walls and edges [Limit: > 0]
    float agentHeight = 2;      // [m] headroom needed to pass [Limit: > 0]
    float maxClimb = 0.4f;      // [m] highest step walked up or down [Limit: >= 0]
    float maxSlope = 45;        // [degrees] steepest walkable ground [Limit: 0..89]
    float cellSize = 0.125f;    // [m] width of a voxel: finer is slower [Limit: 0.01..1]
    float cellHeight = 0.05f;   // [m] height of a voxel [Limit: 0.01..1]
    int tileSize = 128;         // [cells] the mesh is built in square tiles [Limit: 16..1024]
    float minRegionArea = 1;    // [m^2] islands smaller than this are dropped [Limit: >= 0]
    std::vector<NavMeshArea> areas = {{"Walkable", 1}, {"Not Walkable", 1}, {"Jump", 2}};
    // [cells] the grid over a level's static geometry, cellSize apart, that a build may cover:
    // 4096 x 4096, a 512 m square at the default cellSize. The build time grows with it.
    static constexpr int64_t kMaxCells = int64_t(1) << 24;
};

// Figures of the current mesh, for tools, tests and benchmarks.
struct NavMeshStats {
    int tiles = 0;
    int polygons = 0;
    int offMeshLinks = 0;          // links that joined the mesh at both ends
    double buildSeconds = 0;       // wall-clock time of the last build
    Vector3 boundsMin, boundsMax;  // of the walkable surface
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kMaxAreas = 16;
    // Off-mesh links longer than this cannot join the mesh [m]; see OffMeshLink.
    static float maxLinkLength();

    // ---- queries (false and an invalid path / no hit when the mesh cannot answer) ----

    // A path from `source` (which must lie on the mesh, within 1 m sideways and the agent
    // height up or down) to `target`. A target off the mesh or cut off from the source gives a
    // partial path to the nearest reachable point. True for a complete or partial path.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    // The mesh point nearest to `sourcePosition` within `maxDistance` metres (Infinity: any
    // distance). False, with hit.hit false, when there is none.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // Walks a straight line over the mesh, seen from above, from `source` towards `target`.
    // True when a mesh edge (a wall, a drop, an excluded area) stops it first; hit.position is
    // then where, hit.normal the edge's normal. A source off the mesh counts as a hit there.
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);

    // ---- areas ----
    static int GetAreaFromName(std::string_view name);  // -1 for an unknown name
    static void SetAreaCost(int area, float cost);      // cost < 1 is raised to 1 (warned)
    static float GetAreaCost(int area);

    // ---- the mesh ----
    // Builds now from the static geometry and links of the current runtime.
    static void Build();
    static bool empty();
    static NavMeshStats stats();
    // The settings the next build uses: content/navigation.json (read at each build) unless
    // code set its own.
    static NavMeshBuildSettings buildSettings();
    static void setBuildSettings(const NavMeshBuildSettings& settings);
    static void useContentSettings();
    // Reads a settings file; a missing file gives the defaults. Faults (file, field, what is
    // wrong) go to `errors` and the faulty fields keep their defaults.
    static NavMeshBuildSettings loadSettings(const std::string& file,
                                             std::vector<std::string>& errors);

    // `lowlight validate`: builds a mesh from the given objects (a scene built without running
    // it) and adds a warning, prefixed with `file`, for every link that cannot join it and for
    // every enabled agent among them that stands off it.
    static void checkScene(const std::vector<GameObject*>& objects, const std::string& file,
                           std::vector<std::string>& warnings);
    // Makes checkScene warn about every enabled component of this type (or derived from it)
    // that stands off the mesh, as it does for agents: markers the game walks to (waypoints).
    static void mustStandOnMesh(const TypeInfo& type);
};

}  // namespace engine
