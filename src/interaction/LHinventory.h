#pragma once
// What the lock-picking puzzles read: the player's tools and the effect they play. No
// behaviour of their own.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

struct Inventory {
    std::string tool = "lockpicks";
    int count = 1;
    ENGINE_RECORD(Inventory, FIELDS(tool, count))
};

struct LHeffects {
    engine::Ref<engine::GameObject> effect;  // a template copied where the effect plays
    engine::Ref<engine::Transform> createAt;
    float removeAfter = 2;  // [s] before the copy goes
    ENGINE_RECORD(LHeffects, FIELDS(effect, createAt, removeAfter))
};

class LHinventory : public engine::Behaviour {
public:
    std::vector<Inventory> inventory;
    ENGINE_REFLECT(LHinventory, FIELDS(inventory))
};
