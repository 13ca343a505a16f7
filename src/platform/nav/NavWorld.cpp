// The navigation world of a runtime: when the mesh is (re)built, the settings and area costs,
// and the static NavMesh facade.
#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"

namespace engine {
namespace nav {

// Keeps a navigation mesh in step with the active scene and answers the static NavMesh calls
// through the current World. Queries reach the mesh through World::mesh(), which rebuilds it first
// if none was built or the scene id changed, then search it with a Searcher and a shared filter.
// Changed settings wait for the next rebuild, while area costs apply at once and carry a version
// that tells when the filter is stale. NavMesh::checkScene stands apart: it builds a mesh of its
// own and needs no World.
ENGINE_SUBSYSTEM(World)

namespace {

// The World constructed last; not an owning pointer.
World* gWorld = nullptr;

std::string contentSettingsFile() {
    const std::string& root = Assets::contentRoot();
    return root.empty() ? std::string() : root + "/navigation.json";
}

NavMeshBuildSettings contentSettings() {
    std::string file = contentSettingsFile();
    if (file.empty()) return {};
    std::vector<std::string> errors;
    NavMeshBuildSettings s = loadSettingsFile(file, errors);
    for (const std::string& e : errors) Log::error(e + "; the default is used");
    return s;
}

// Order counts, because an area's number is its index in the list.
bool sameAreas(const std::vector<NavMeshArea>& a, const std::vector<NavMeshArea>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].cost != b[i].cost) return false;
    return true;
}

}  // namespace

std::string text(Vector3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

World::World() {
    for (float& c : costs_) c = 1;
    gWorld = this;
}

// A World constructed later may already have taken gWorld over, so it is cleared only if it still
// points here.
World::~World() {
    reset();
    if (gWorld == this) gWorld = nullptr;
}

World* World::current() {
    return gWorld;
}

// Clears the agents and the mesh but keeps settings and area costs. With built_ false, the next
// mesh() call builds again.
void World::reset() {
    // Components can outlive their records, so each one's slot is set to -1 before the list is
    // emptied. Entries may be null.
    for (auto& r : agents_)
        if (r && r->agent) r->agent->slot_.v = -1;
    agents_.clear();
    freeSlots_.clear();
    mesh_.reset();
    built_ = false;
}

// ---------------------------------------------------------------- the mesh

void World::ensureFresh() {
    Runtime* rt = Runtime::currentOrNull();
    int scene = rt ? rt->activeSceneId() : 0;
    if (!built_ || scene != builtScene_) rebuild();
}

// The pointer holds only until the next rebuild, which frees the old mesh; fetch it again rather
// than keep it.
MeshData* World::mesh() {
    ensureFresh();
    return mesh_.get();
}

// Only stores the values; the present mesh stays as it was built. Clearing fromContent_ stops
// rebuild from overwriting them with the settings file.
void World::setSettings(const NavMeshBuildSettings& s) {
    settings_ = s;
    fromContent_ = false;
}

void World::rebuild() {
    Runtime* rt = Runtime::currentOrNull();
    // Set whatever the outcome: a scene with nothing walkable leaves mesh_ null, and without this
    // flag each query would try the whole build again.
    built_ = true;
    builtScene_ = rt ? rt->activeSceneId() : 0;
    if (fromContent_) settings_ = contentSettings();
    std::vector<std::string> warnings;
    // settings_ keeps the values as given; only the copy used for the build is corrected.
    NavMeshBuildSettings s = sanitized(settings_, warnings);
    if (!sameAreas(s.areas, appliedAreas_)) {  // new area costs only when the table changed
        // Costs from SetAreaCost sit in the same array, so with an unchanged table they survive a
        // rebuild: area 3 set to 5 is still 5 after Build(). A changed table overwrites them all,
        // and areas past its end get 1.
        appliedAreas_ = s.areas;
        for (int i = 0; i < NavMesh::kMaxAreas; ++i)
            costs_[i] = size_t(i) < s.areas.size() ? s.areas[size_t(i)].cost : 1;
        ++costVersion_;
    }
    InputGeometry geometry;
    std::vector<LinkInput> links;
    static const std::vector<GameObject*> none;
    collectGeometry(rt ? rt->objects() : none, geometry, links, warnings);
    mesh_ = buildMesh(geometry, links, s, warnings);
    for (const std::string& w : warnings) Log::warning(w);
    // Must follow the swap of mesh_, since the polygon references held by agents mean nothing in
    // the new mesh.
    dropMeshState();
}

// The agents' places, paths and links belonged to the old mesh.
void World::dropMeshState() {
    // The destination and hasDestination are left alone, so a record still knows where its agent
    // was heading.
    for (auto& r : agents_) {
        if (!r || !r->agent) continue;
        r->placed = false;
        r->reanchor = true;
        r->hasPath = false;
        r->onLink = false;
        r->poly = 0;
        r->remainingValid = false;
    }
}

float World::areaCost(int area) const {
    return area >= 0 && area < NavMesh::kMaxAreas ? costs_[area] : 1;
}

void World::setAreaCost(int area, float cost) {
    if (area < 0 || area >= NavMesh::kMaxAreas) {
        Log::warning("NavMesh.SetAreaCost: area " + std::to_string(area) + " is not 0.." +
                     std::to_string(NavMesh::kMaxAreas - 1) + "; nothing changed");
        return;
    }
    // Written as a negation so that NaN is also replaced by 1.
    if (!(cost >= 1)) {
        std::ostringstream s;
        s << "NavMesh.SetAreaCost: cost " << cost << " of area " << area
          << " is below 1 (paths would no longer be the shortest); using 1";
        Log::warning(s.str());
        cost = 1;
    }
    costs_[area] = cost;
    ++costVersion_;
}

// Searches the table applied by the last rebuild, so callers go through mesh() first to have it
// current. Gives -1 for an unknown name.
int World::areaFromName(std::string_view name) const {
    for (size_t i = 0; i < appliedAreas_.size(); ++i)
        if (appliedAreas_[i].name == name) return int(i);
    return -1;
}

// One filter is shared by all one-off queries and refilled when the mask or the cost version
// differs from last time. The pointer stays the same, so a later call with another mask changes
// what an earlier caller holds. oneOffCosts_ starts at 0 and costVersion_ at 1, which makes the
// first call fill it.
const dtQueryFilter* World::queryFilter(int areaMask) {
    if (oneOffMask_ != areaMask || oneOffCosts_ != costVersion_) {
        oneOff_.set(areaMask, costs_);
        oneOffMask_ = areaMask;
        oneOffCosts_ = costVersion_;
    }
    return oneOff_.get();
}

}  // namespace nav

// ---------------------------------------------------------------- the facade

using nav::World;

// The side of one tile in metres, cells times cell size: 64 cells of 0.25 m would give 16 m.
float NavMesh::maxLinkLength() {
    World* w = World::current();
    NavMeshBuildSettings s = w ? w->settings() : NavMeshBuildSettings{};
    return float(s.tileSize) * s.cellSize;
}

// Clearing first sets the status to PathInvalid, so each early return leaves a path that reads as
// invalid, with the requested target still recorded.
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavPathAccess::target(path) = target;
    World* w = World::current();
    nav::MeshData* m = w ? w->mesh() : nullptr;
    if (!m || !nav::finite(source) || !nav::finite(target)) return false;
    // Fetched after mesh(), because a rebuild may change the area costs that go into the filter.
    const dtQueryFilter* f = w->queryFilter(areaMask);
    nav::Searcher s(*m);
    Vector3 start;
    // A start too far from the mesh gives 0, which calculate turns into an invalid path and false.
    nav::PolyRef ref = s.placeAt(source, m->settings.agentHeight, f, start);
    return s.calculate(ref, start, target, f, path);
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = {};
    World* w = World::current();
    nav::MeshData* m = w ? w->mesh() : nullptr;
    if (!m || !nav::finite(sourcePosition)) return false;
    return nav::Searcher(*m).sample(sourcePosition, maxDistance, w->queryFilter(areaMask), hit);
}

// True means the way is blocked. Without a mesh, or with a coordinate that is not finite, the ray
// counts as blocked at its source with distance 0, so a caller never takes a missing mesh for a
// free line.
bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    hit = {};
    World* w = World::current();
    nav::MeshData* m = w ? w->mesh() : nullptr;
    if (!m || !nav::finite(source) || !nav::finite(target)) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    return nav::Searcher(*m).raycast(source, target, w->queryFilter(areaMask), hit);
}

int NavMesh::GetAreaFromName(std::string_view name) {
    World* w = World::current();
    if (!w) return -1;
    w->mesh();  // reads navigation.json if the scene changed
    return w->areaFromName(name);
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (World* w = World::current()) {
        w->mesh();  // a pending rebuild must not undo the change
        w->setAreaCost(area, cost);
    }
}

// The mesh is brought up to date first, since a rebuild may load a new cost table. Without a World
// the answer is 1, the same as for an area out of range.
float NavMesh::GetAreaCost(int area) {
    World* w = World::current();
    if (!w) return 1;
    w->mesh();
    return w->areaCost(area);
}

// Rebuilds at once even when the scene is the same, which is how changed settings or moved
// geometry reach the mesh.
void NavMesh::Build() {
    if (World* w = World::current()) w->rebuild();
}

// Not a mere look: it may trigger a full build.
bool NavMesh::empty() {
    World* w = World::current();
    return !w || !w->mesh();
}

NavMeshStats NavMesh::stats() {
    World* w = World::current();
    nav::MeshData* m = w ? w->mesh() : nullptr;
    return m ? m->stats : NavMeshStats{};
}

// Gives the settings as held, before correction, and does not build; values from the settings file
// show up once a rebuild has read them.
NavMeshBuildSettings NavMesh::buildSettings() {
    World* w = World::current();
    return w ? w->settings() : NavMeshBuildSettings{};
}

void NavMesh::setBuildSettings(const NavMeshBuildSettings& settings) {
    if (World* w = World::current()) w->setSettings(settings);
}

// Takes effect at the next rebuild, which then reads the settings file again.
void NavMesh::useContentSettings() {
    if (World* w = World::current()) w->useContentSettings();
}

NavMeshBuildSettings NavMesh::loadSettings(const std::string& file,
                                           std::vector<std::string>& errors) {
    return nav::loadSettingsFile(file, errors);
}

namespace {
constexpr float kMarkerReach = 2;  // [m] up or down from a marker, as an agent of default height

// Created on first use, so types can be registered during static initialisation in whatever order
// the files run.
std::vector<const TypeInfo*>& placedTypes() {
    static std::vector<const TypeInfo*> types;
    return types;
}
}  // namespace

// Keeps the address, so the TypeInfo must live as long as the program checks scenes.
void NavMesh::mustStandOnMesh(const TypeInfo& type) {
    placedTypes().push_back(&type);
}

// Builds a throwaway mesh from the given objects, leaving the current World and its costs
// untouched. Faults from settings, geometry and build gather in `found` with the misplaced
// objects, and get the file name in front at the end.
void NavMesh::checkScene(const std::vector<GameObject*>& objects, const std::string& file,
                         std::vector<std::string>& warnings) {
    std::vector<std::string> found;
    NavMeshBuildSettings s;
    if (std::string settings = nav::contentSettingsFile(); !settings.empty()) {
        std::vector<std::string> reportedOnce;  // opening the content folder reports them
        s = nav::loadSettingsFile(settings, reportedOnce);
    }
    s = nav::sanitized(s, found);
    nav::InputGeometry geometry;
    std::vector<nav::LinkInput> links;
    nav::collectGeometry(objects, geometry, links, found);
    std::unique_ptr<nav::MeshData> mesh = nav::buildMesh(geometry, links, s, found);
    float ones[kMaxAreas];
    for (float& c : ones) c = 1;
    nav::Filter filter;
    // With no mesh at all, every object checked is reported. The filter is refilled per object
    // because agents differ in area mask; costs are all 1, as only the nearest polygon is sought.
    // The "1 m" in the message repeats kPlaceReach and must change with it.
    auto check = [&](GameObject* go, const std::string& what, float height, int areaMask) {
        Vector3 p = go->transform()->position(), on;
        filter.set(areaMask, ones);
        if (mesh && nav::Searcher(*mesh).placeAt(p, height, filter.get(), on)) return;
        found.push_back(go->path() + ": " + what + " stands off the navigation mesh (nothing " +
                        "walkable within 1 m of " + nav::text(p) + ")");
    };
    for (GameObject* go : objects) {
        if (!go->activeSelf()) continue;
        for (auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // b is null for a component that is not a Behaviour. It has no enabled flag to test,
            // and the agent cast below then yields null too, so it goes on to the registered
            // types.
            if (b && !b->enabled()) continue;
            if (auto* agent = dynamic_cast<NavMeshAgent*>(b))
                check(go, "NavMeshAgent", agent->height, agent->areaMask);
            else if (std::ranges::any_of(placedTypes(),
                                         [&](const TypeInfo* t) { return c->type().isA(*t); }))
                check(go, c->type().name, kMarkerReach, NavMesh::AllAreas);
        }
    }
    for (const std::string& f : found) warnings.push_back(file + ": " + f);
}

}  // namespace engine
