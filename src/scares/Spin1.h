#pragma once
// Turns its object about its own up axis.
#include "platform/core/Engine.h"

class Spin1 : public engine::Behaviour {
public:
    float speed = 10;  // [degrees/s]

    void Update() override;

    ENGINE_REFLECT(Spin1, FIELDS(speed))
};
