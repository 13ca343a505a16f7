#pragma once
// Removes its object `destroyTime` seconds after it starts counting.
#include "platform/core/Engine.h"

class destroyAfter : public engine::Behaviour {
public:
    float destroyTime = 5;  // [s]
    float timer = 0;        // [s]

    void Update() override;

    ENGINE_REFLECT(destroyAfter, FIELDS(destroyTime, timer))
};
