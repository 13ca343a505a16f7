#pragma once
// A link between two places of the navigation mesh that walking cannot join: a jump, a drop,
// a climb. It becomes part of the mesh when the mesh is built, from where its two transforms
// stand then; each end must lie within two agent radii of walkable ground. A link with an end
// unset or off the mesh is left out with a warning naming the object. Links longer than
// NavMesh::maxLinkLength() (one build tile) cannot join the mesh either.
#include "platform/core/Engine.h"

namespace engine {

class OffMeshLink final : public Behaviour {
public:
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    bool biDirectional = true;  // also usable from end to start
    int area = 2;               // area type of the crossing (2 is Jump) [Limit: 0..15]

    ENGINE_REFLECT(OffMeshLink, FIELDS(startTransform, endTransform, biDirectional, area))
};

}  // namespace engine
