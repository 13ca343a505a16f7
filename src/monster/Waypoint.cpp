/*
 * Serves markers by index from a cached scan of the level; both queries go through registry(),
 * which rescans only after Drop().
 */
#include "monster/Waypoint.h"

#include "platform/nav/NavMesh.h"

using namespace engine;

namespace AI {

namespace {
const bool kMarkersStandOnTheMesh = [] {
    NavMesh::mustStandOnMesh(Waypoint::staticType());
    return true;
}();
}  // namespace

std::vector<Ref<Waypoint>>& Waypoint::registry() {
    if (!built_) {
        waypoints.clear();
        for (Waypoint* w : FindObjectsOfType<Waypoint>()) waypoints.emplace_back(w);
        built_ = true;
    }
    // Markers destroyed since the scan leave empty references; erasing them on each use shifts
    // later ones down, so an index may change.
    std::erase_if(waypoints, [](const Ref<Waypoint>& w) { return !w; });
    return waypoints;
}

int Waypoint::WaypointsCount() {
    return int(registry().size());
}

Waypoint* Waypoint::GetWaypoint(int index) {
    auto& list = registry();
    if (index < 0 || index >= int(list.size())) return nullptr;
    return list[size_t(index)].get();
}

void Waypoint::Drop() {
    built_ = false;
    waypoints.clear();
}

void Waypoint::OnLevelLoaded(const std::string&) {
    Drop();
}

}  // namespace AI
