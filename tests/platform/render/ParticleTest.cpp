// Particle systems: emission over time, a cycle that ends, stopping and clearing.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* go = GameObject::Create("Sparks");
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->emissionRate = 20;
        ps->startLifetime = 0.5f;
        ps->duration = 1;
        go->SetActive(true);  // plays on awake
        rt.tick();
    }
    void run(float seconds) {
        for (int n = int(std::lround(seconds / 0.05f)); n > 0; --n) rt.tick(0.05f);
    }
};

TEST_F(Particles, EmitAtTheirRateAndLiveTheirLifetime) {
    run(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);  // 20 per second
    run(1.0f);
    EXPECT_EQ(ps->particleCount(), 10);  // each lives half a second
    EXPECT_TRUE(ps->isPlaying());
    ps->enableEmission = false;
    run(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // a looping system plays on without emitting
}

TEST_F(Particles, ACycleThatDoesNotLoopEndsWhenItsParticlesAreGone) {
    ps->looping = false;
    run(1.0f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    run(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StopLetsParticlesRunOutAndClearRemovesThem) {
    GameObject* child = GameObject::Create("Smoke", go);
    auto* inner = child->AddComponent<ParticleSystem>();
    run(0.25f);
    ps->Stop();  // this system and the one below
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    run(0.25f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play(false);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
}

}  // namespace
