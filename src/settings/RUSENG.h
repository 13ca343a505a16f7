#pragma once
// One multilingual element: at its first frame shows the object of the stored language and hides
// the other two. Before a language is chosen all three stay as placed.
#include "platform/core/Engine.h"

class RUSENG : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> thisObjectENG, thisObjectRU, thisObjectPOR;

    void Start() override;
    ENGINE_REFLECT(RUSENG, FIELDS(thisObjectENG, thisObjectRU, thisObjectPOR))
};
