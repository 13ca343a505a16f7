#pragma once
// Menu scenes: when created, sets only the engine quality level of the stored preset.
#include "platform/core/Engine.h"

class GraphiksMenuStart : public engine::Behaviour {
public:
    // The stored preset's quality level; without a preset the level is left alone.
    void Awake() override;
    ENGINE_REFLECT(GraphiksMenuStart)
};
