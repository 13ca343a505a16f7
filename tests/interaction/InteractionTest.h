#pragma once
// Shared by the interaction tests: a runtime of its own (60 frames a second) and objects made
// shown or hidden.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace interactiontest {

class InteractionTest : public ::testing::Test {
protected:
    explicit InteractionTest(uint64_t seed = 0) : rt(engine::RuntimeOptions{1.0 / 60, seed}) {}

    engine::GameObject* object(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    engine::Runtime rt;
};

}  // namespace interactiontest
