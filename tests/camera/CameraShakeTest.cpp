// The camera shake wanders smoothly around its start, within the two radii, in x and y only.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraShake.h"
#include "platform/core/Engine.h"

using namespace engine;

namespace {

// Follows the shake for 600 frames and checks three things: it stays within reach, it moves
// noticeably, and it never jumps.
TEST(CameraShake, WandersSmoothlyWithinItsRadiiAroundTheStart) {
    Runtime rt;
    GameObject* go = GameObject::Create("Camera");
    const Vector3 start{1, 2, 3};
    go->transform()->setPosition(start);
    auto* shake = go->AddComponent<CameraShake>();
    // The two radii add up when both movements point the same way, so their sum is the furthest
    // the camera can get on one axis.
    const float reach = shake->bigRadius + shake->smallRadius;

    rt.tick();
    EXPECT_EQ(shake->initPos, start);
    // Read after the first tick, so the first step is measured from an already running shake.
    Vector3 previous = go->transform()->position();
    float largest = 0, widestStep = 0;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s
        rt.tick();
        Vector3 p = go->transform()->position();
        Vector3 offset = p - start;
        ASSERT_LE(std::fabs(offset.x), reach) << frame;
        ASSERT_LE(std::fabs(offset.y), reach) << frame;
        ASSERT_FLOAT_EQ(p.z, start.z);
        largest = std::max(largest, std::max(std::fabs(offset.x), std::fabs(offset.y)));
        widestStep = std::max(widestStep, (p - previous).magnitude());
        previous = p;
    }
    EXPECT_GT(largest, 0.3f) << "it should wander, not sit still";
    EXPECT_LT(widestStep, 0.5f) << "no jumps between frames";
}

TEST(CameraShake, NoiseStaysInRangeAndStartsAtARandomSeed) {
    Runtime rt;
    Noise a(2), b(2);
    EXPECT_NE(a.seed.x, b.seed.x);
    for (float s : {a.seed.x, a.seed.y}) {
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 1);
    }
    // No tick runs in this test, so the frame time that Update reads is set by hand.
    Time::deltaTime = 1.0f / 60;
    const Vector2 before = a.seed;
    for (int i = 0; i < 1000; ++i) {
        float v = a.Update();
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
    }
    // The seed moves by speed times frame time: 1000 updates * 2 / 60 is about 33.33. The
    // tolerance absorbs the rounding of 1000 float additions.
    EXPECT_NEAR(a.seed.x - before.x, 1000 * 2.0f / 60, 1e-2);
    EXPECT_NEAR(a.seed.y - before.y, 1000 * 2.0f / 60, 1e-2);
}

}  // namespace
