#pragma once
// A patrol marker: its object's position. All active markers of the loaded level form one
// class-wide registry, built on first use and dropped when a new level has loaded, so markers
// that appear later join at the next level load. `lowlight validate` warns about a marker that
// stands off the navigation mesh.
#include <vector>

#include "platform/core/Engine.h"

namespace AI {

class Waypoint : public engine::Behaviour {
public:
    static inline std::vector<engine::Ref<Waypoint>> waypoints;  // the registry, when built

    static int WaypointsCount();
    static Waypoint* GetWaypoint(int index);  // null outside 0..count-1
    // Forgets the registry; the next use rebuilds it from the objects that exist then.
    static void Drop();

    void OnLevelLoaded(const std::string& sceneName) override;

    ENGINE_REFLECT(Waypoint, FIELDS(waypoints))

private:
    static inline bool built_ = false;
    static std::vector<engine::Ref<Waypoint>>& registry();
};

}  // namespace AI
