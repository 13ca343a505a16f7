#pragma once
// Resets the graphics settings to High without shadows when it starts: quality level 4,
// "seting" 2, shadow distance 0, "shadow" 0.
#include "platform/core/Engine.h"

class Ri : public engine::Behaviour {
public:
    void Start() override;
    ENGINE_REFLECT(Ri)
};
