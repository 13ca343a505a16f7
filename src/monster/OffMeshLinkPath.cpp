#include "monster/OffMeshLinkPath.h"

using namespace engine;

OffMeshLink* OffMeshLinkPath::Link() {
    if (!link) link = GetComponent<OffMeshLink>();
    return link.get();
}

std::optional<Vector3> OffMeshLinkPath::Evaluate(float amount) {
    OffMeshLink* l = Link();
    Transform* start = l ? l->startTransform.get() : nullptr;
    Transform* end = l ? l->endTransform.get() : nullptr;
    if (!start || !end) return std::nullopt;
    Vector3 d = start->position() - end->position();
    // Straight up for a level link, square to a sloped one in its vertical plane.
    Vector3 lift = Vector3::Cross(d, Vector3::Cross(Vector3::up, d)).normalized();
    return Vector3::Lerp(start->position(), end->position(), amount) +
           lift * heightOverTraverce.Evaluate(amount);
}
