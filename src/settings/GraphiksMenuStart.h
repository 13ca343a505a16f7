#pragma once
// Menu scenes: when created, sets only the engine quality level of the stored preset.
#include "platform/core/Engine.h"

class GraphiksMenuStart : public engine::Behaviour {
public:
    // "seting" 1..4 -> quality 5, 4, 3, 0; any other value leaves the level alone.
    void Awake() override;
    ENGINE_REFLECT(GraphiksMenuStart)
};
