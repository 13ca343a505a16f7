#pragma once
// Shared by the scares tests: a runtime of its own, objects, silent clips of a given length, the
// player's collider, and the sounds that start (clip name and game time).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/physics/Collider.h"

namespace scarestest {

struct Heard {
    std::string source, clip;
    double time;
    float volume;
};

class ScaresTest : public ::testing::Test {
protected:
    explicit ScaresTest(double dt = 1.0 / 60, uint64_t seed = 0)
        : rt(engine::RuntimeOptions{dt, seed}) {
        token_ = engine::observe::soundStarted().add(
            [this](const std::string& source, const std::string& clip, float volume) {
                heard.push_back({source, clip, engine::Time::time, volume});
            });
    }
    ~ScaresTest() override { engine::observe::soundStarted().remove(token_); }

    engine::GameObject* object(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    // A silent clip that lasts `seconds`.
    engine::AudioClip* clip(const std::string& name, double seconds) {
        clips_.push_back(engine::AudioClip::Create(name, (long long)(seconds * 1000), 1, 1000));
        return clips_.back().get();
    }
    engine::AudioSource* quietSource(engine::GameObject* go) {
        auto* s = go->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // A collider tagged "Player" (or another tag) that the tests hand to trigger hooks.
    engine::Collider* player(const std::string& tag = "Player") {
        engine::GameObject* go = object(tag + " body");
        go->setTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
    // Runs until the game clock reaches `time`.
    void runTo(double time) {
        while (engine::Time::time + 1e-9 < time) rt.tick();
    }

    engine::Runtime rt;
    std::vector<Heard> heard;

private:
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
    int token_ = 0;
};

}  // namespace scarestest
