#pragma once
// Sets its own object's active state as it starts.
#include "platform/core/Engine.h"

class setActiveOnAwake : public engine::Behaviour {
public:
    bool active = false;

    void Start() override;

    ENGINE_REFLECT(setActiveOnAwake, FIELDS(active))
};
