#pragma once
// An agent walks its object over the navigation mesh to a destination: it plans a path,
// steers along it within its speed, acceleration and turning rate, keeps clear of other
// agents, brakes to stop at its stopping distance, and crosses off-mesh links.
//
// Timing: SetDestination asks for a path; it is planned in the navigation phase of the same
// frame (after Update), so until then pathPending is true, remainingDistance is Infinity and
// the agent keeps following its previous path. The agent moves its object in that phase too.
//
// Placement: an agent joins the mesh at the point nearest to its object (within 1 m sideways
// and its height up or down). One that is too far gets a warning naming the object, does not
// move, and reports invalid paths until its object is moved onto the mesh.
//
// Disabled (or its object inactive), an agent keeps its destination, path and link but does
// not move its object, and code may move the object freely. Enabled again, it joins the mesh
// where the object now is and re-plans to its destination; an agent on a link stays on it.
// Moving the object of an enabled agent by code is a teleport: the agent re-plans from there.
//
// Arrival: within stoppingDistance of the path's end the agent stops and keeps its path
// (hasPath stays true); reaching the end itself clears the path (hasPath false, remaining
// distance 0). `destination` keeps reading what was asked for.
//
// Off-mesh links: reaching a link's start, the agent is on the link (isOnOffMeshLink). With
// autoTraverseOffMeshLink it crosses in a straight line at its speed and goes on; without, it
// waits there until CompleteOffMeshLink() puts it at the link's far end.
#include "platform/core/Engine.h"
#include "platform/core/Limits.h"
#include "platform/nav/NavMesh.h"

namespace engine {

namespace nav {
class World;
}

enum class OffMeshLinkType { LinkTypeManual, LinkTypeDropDown, LinkTypeJumpAcross };

struct OffMeshLinkData {
    bool valid = false;  // the agent is on a link
    bool activated = false;
    Vector3 startPos;  // where the agent got on (the link's near end)
    Vector3 endPos;    // where it gets off
    OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
    Ref<OffMeshLink> offMeshLink;  // the component that made the link
};

class NavMeshAgent final : public Behaviour {
public:
    // ---- settings (level data) ----
    float speed = 3.5f;          // [m/s] top speed along the path [Limit: >= 0]
    float angularSpeed = 120;    // [degrees/s] how fast the object turns to face its motion
    float acceleration = 8;      // [m/s^2] speeding up and braking [Limit: >= 0]
    float stoppingDistance = 0;  // [m] stops this far from the end of the path
    bool autoBraking = true;     // slows down to stop at the end instead of overshooting
    float radius = 0.5f;         // [m] kept from other agents
    float height = 2;            // [m] reach above and below when joining the mesh
    // Wider agents make every neighbour search of the crowd cost more.
    static constexpr Limit radiusLimit{"radius", 0, 50, "m", Limit::Above};
    static constexpr Limit heightLimit{"height", 0, 100, "m", Limit::Above};
    int areaMask = NavMesh::AllAreas;  // areas it may walk (bit N = area N)
    bool autoTraverseOffMeshLink = true;

    // ---- destination and path ----
    // Asks for a path to `target` (planned in this frame's navigation phase). False when the
    // agent is not on the mesh (or the target is not a finite point).
    bool SetDestination(Vector3 target);
    Vector3 destination() const;  // as asked for; the agent's own position when none is set
    void setDestination(Vector3 target) { SetDestination(target); }
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;  // of the last planned path (complete before any)
    // [m] along the path to its end; Infinity while pending or when there is no path to a
    // destination; 0 without a destination or once it has been reached.
    float remainingDistance() const;
    // Plans now from the agent's position with its area mask; does not change its own path.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;
    // Follows the given path (from CalculatePath) at once. False for an invalid path.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();  // forgets destination and path; the agent brakes to a halt

    // ---- stopping ----
    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped) { isStopped_ = stopped; }
    void Stop() { isStopped_ = true; }  // brakes to a halt, keeping the path
    void Resume() { isStopped_ = false; }

    // ---- motion ----
    Vector3 velocity() const;  // [m/s] horizontal, as it moved in the last update
    // Replaces the current velocity (it then changes by `acceleration` as usual).
    void setVelocity(Vector3 v);
    Vector3 desiredVelocity() const;  // [m/s] where the steering wanted to go
    Vector3 nextPosition() const;     // the agent's place on the mesh
    bool isOnNavMesh() const;
    // Moves by `offset` over the mesh, sliding along its edges. False (with a once-only
    // warning) when the agent is disabled, off the mesh or on a link.
    bool Move(Vector3 offset);
    // Puts the agent (and its object) at the mesh point nearest to `position`, dropping path
    // and link. False when no mesh is near.
    bool Warp(Vector3 position);

    // ---- off-mesh links ----
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    void CompleteOffMeshLink();  // nothing when not on a link

    ~NavMeshAgent() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(NavMeshAgent,
                   FIELDS(speed, angularSpeed, acceleration, stoppingDistance, autoBraking, radius,
                          height, areaMask, autoTraverseOffMeshLink))

private:
    friend class nav::World;
    // Runtime state that a copy (Instantiate) must not share: it starts afresh.
    template <class T, T Initial>
    struct Fresh {
        T v = Initial;
        Fresh() = default;
        Fresh(const Fresh&) {}
        Fresh& operator=(const Fresh&) { return *this; }
    };
    bool isStopped_ = false;
    Fresh<int, -1> slot_;        // the navigation world's record of this agent
    Fresh<uint32_t, 0> warned_;  // once-only warnings given (bits)
};

}  // namespace engine
