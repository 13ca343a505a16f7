#pragma once
// The arc an agent follows over the off-mesh link on the same object: the height above the
// straight line from the link's start to its end, over the crossing's progress 0..1.
#include <optional>

#include "platform/core/Engine.h"
#include "platform/nav/OffMeshLink.h"

class OffMeshLinkPath : public engine::Behaviour {
public:
    // [m] over progress 0..1: up 2.5 m at the middle.
    engine::AnimationCurve heightOverTraverce{{{0, 0, 0, 0}, {0.5f, 2.5f, 0, 0}, {1, 0, 0, 0}}};
    engine::Ref<engine::OffMeshLink> link;

    engine::OffMeshLink* Link();
    // The arc's point at `amount` (0 start, 1 end); none without a link or one of its ends.
    std::optional<engine::Vector3> Evaluate(float amount);

    ENGINE_REFLECT(OffMeshLinkPath, FIELDS(heightOverTraverce, link))
};
