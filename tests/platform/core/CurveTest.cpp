#include "platform/core/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct Sample {
    float time, value;
};

void expectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples,
                   const char* what) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << what << " at t=" << s.time;
    }
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3), 0.0f);
    AnimationCurve one;
    one.AddKey(2, 7);
    expectSamples(one, {{-10, 7}, {2, 7}, {50, 7}}, "one key");
}

TEST(AnimationCurve, EvaluatesKeysSegmentsAndClampsOutside) {
    expectSamples(AnimationCurve::Linear(1, 10, 3, 20),
                  {{1, 10}, {3, 20}, {2, 15}, {1.5f, 12.5f}, {0, 10}, {-5, 10}, {9, 20}}, "linear");
    expectSamples(AnimationCurve::Constant(0, 2, 4), {{0, 4}, {1, 4}, {3, 4}}, "constant");
    // Flat tangents: Hermite 3s^2 - 2s^3 between the values.
    expectSamples(AnimationCurve::EaseInOut(0, 0, 2, 10),
                  {{0, 0}, {2, 10}, {1, 5}, {0.5f, 1.5625f}, {1.5f, 8.4375f}}, "ease in-out");
    // Tangents are slopes per second: over a 2 s segment they count twice as much as over 1 s.
    AnimationCurve bump({{0, 0, 0, 1}, {1, 0, 1, 0}});
    AnimationCurve longBump({{0, 0, 0, 1}, {2, 0, 1, 0}});
    expectSamples(bump, {{0.25f, 0.09375f}, {0.5f, 0}}, "tangents over 1 s");
    expectSamples(longBump, {{0.5f, 0.1875f}, {1, 0}}, "tangents over 2 s");
}

TEST(AnimationCurve, FindsTheRightSegmentAmongMany) {
    AnimationCurve zigzag;
    // Each key's in and out tangents are the slopes of the segments either side: straight lines.
    for (Keyframe k : {Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, -1}, Keyframe{2, 0, -1, 2},
                       Keyframe{4, 4, 2, 2}}) {
        zigzag.AddKey(k);
    }
    expectSamples(zigzag, {{0.5f, 0.5f}, {1, 1}, {1.25f, 0.75f}, {3, 2}, {3.9f, 3.8f}}, "zigzag");
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    AnimationCurve step({{0, 0, 0, INFINITY}, {1, 1, 0, 0}});
    expectSamples(step, {{0, 0}, {0.5f, 0}, {0.999f, 0}, {1, 1}}, "step");
}

TEST(AnimationCurve, KeysStaySorted) {
    AnimationCurve curve({{2, 20}, {0, 0}});
    ASSERT_EQ(curve.length(), 2u);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key already sits there
    ASSERT_EQ(curve.length(), 4u);
    for (size_t i = 0; i < curve.length(); ++i) EXPECT_EQ(curve[i].value, 10.0f * float(i));

    EXPECT_EQ(curve.MoveKey(0, {5, 50}), 3);
    EXPECT_EQ(curve[3].value, 50);
    EXPECT_EQ(curve[0].time, 1);
    EXPECT_EQ(curve.MoveKey(0, {2, 0}), -1);  // collides with the key at 2
    EXPECT_EQ(curve.MoveKey(9, {7, 0}), -1);
    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_FALSE(curve.RemoveKey(9));
    EXPECT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.Evaluate(NAN), curve[0].value);
}

}  // namespace
}  // namespace engine
