/*
 * Samples Mathf::PerlinNoise for range, lattice value and continuity, then checks the seeded
 * generator for repeatability, bounds and spread. The noise tests keep no state between calls.
 * Most of the Random tests build their own generator from a fixed seed, so their statistical
 * limits see the same draws on every run. One test instead reseeds the generator shared behind
 * RandomF and compares it, draw for draw, with a local Random of the same seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace engine {
namespace {

// ---- Perlin noise ----

TEST(PerlinNoise, StaysWithinZeroToOneEverywhereAndVaries) {
    // The two start at the opposite ends, so the first sample replaces both: 0.4 gives lo = 0.4
    // and hi = 0.4.
    float lo = 1, hi = 0;
    // Steps that are not whole numbers land all over the insides of the cells. Whole steps would
    // hit lattice points only, where the value is 0.5, and the spread check after the loops would
    // fail.
    for (float x = -300.0f; x < 300.0f; x += 0.37f) {
        for (float y = -300.0f; y < 300.0f; y += 5.13f) {
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << ", " << y;
            ASSERT_LE(n, 1.0f) << x << ", " << y;
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    }
    // A real noise field spreads over most of the range.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);

    // At 1e7 a float has no fraction left, 3e38 fits no integer type, and infinity and NaN lie in
    // no cell, so finding the cell by a plain cast to int would be undefined for the last four.
    const float extremes[][2] = {{1e6f + 0.25f, -7.5f}, {-1e7f, 3.3f}, {3e38f, -3e38f},
                                 {INFINITY, 0.5f},      {NAN, 1.5f},   {0.5f, -INFINITY}};
    for (const auto& p : extremes) {
        float n = Mathf::PerlinNoise(p[0], p[1]);
        // A NaN result fails here too, since each comparison with NaN is false.
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << p[0] << ", " << p[1] << " gave " << n;
    }
}

TEST(PerlinNoise, IsOneHalfOnLatticePoints) {
    for (float x : {-257.0f, -3.0f, 0.0f, 1.0f, 255.0f, 256.0f, 10000.0f}) {
        for (float y : {-1.0f, 0.0f, 7.0f}) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, y), 0.5f);
    }
}

TEST(PerlinNoise, IsContinuousAcrossCellsAndTheWrap) {
    // Near 511 neighbouring floats are about 3e-5 apart, so a step of 1e-3 survives the addition;
    // a much smaller one would be rounded away.
    const float h = 1e-3f;
    // The slope of the remapped noise is bounded, so a small step gives a small change; the
    // probes straddle cell edges, zero and the 256-unit wrap, on both signs.
    for (float x : {-256.0f, -1.0f, 0.0f, 3.0f, 255.0f, 256.0f, 511.0f}) {
        for (float y = -2.0f; y <= 2.0f; y += 0.173f) {
            float left = Mathf::PerlinNoise(x - h, y), right = Mathf::PerlinNoise(x + h, y);
            // The two probes are 2h apart, so the limit of 8h allows a slope of 4. The last loop
            // compares points h apart against 4h, which is the same slope.
            EXPECT_LT(std::fabs(left - right), 8 * h) << "x " << x << " y " << y;
            float below = Mathf::PerlinNoise(y, x - h), above = Mathf::PerlinNoise(y, x + h);
            EXPECT_LT(std::fabs(below - above), 8 * h) << "x " << y << " y " << x;
        }
    }
    for (float x = -10.0f; x < 10.0f; x += 0.0731f) {
        float a = Mathf::PerlinNoise(x, 0.37f), b = Mathf::PerlinNoise(x + h, 0.37f);
        ASSERT_LT(std::fabs(a - b), 4 * h) << x;
    }
}

// ---- Random ----

std::vector<float> draws(Random& r, int n) {
    std::vector<float> out;
    // The four kinds of draw are interleaved, so if one of them used up a different amount of
    // state, the values after it would differ as well.
    for (int i = 0; i < n; ++i) {
        out.push_back(r.value());
        out.push_back(float(r.range(-1000, 1000)));
        out.push_back(r.range(-5.0f, 5.0f));
        out.push_back(r.insideUnitSphere().x);
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<float> first = draws(a, 100);
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
    // Reseeding has to wipe out the state left by the earlier draws, not merely stir it.
    a.seed(42);
    EXPECT_EQ(draws(a, 100), first);
}

TEST(Random, GameGeneratorFollowsInitState) {
    // The generator behind RandomF outlives a single test, so it must be seeded before it can be
    // compared with anything.
    RandomF::InitState(7);
    Random reference(7);
    for (int i = 0; i < 20; ++i) {
        // Both sides draw in the same order, because each draw moves its generator on.
        EXPECT_EQ(RandomF::Range(0, 1000), reference.range(0, 1000));
        EXPECT_EQ(RandomF::value(), reference.value());
        EXPECT_EQ(RandomF::onUnitSphere(), reference.onUnitSphere());
    }
    RandomF::InitState(7);
    EXPECT_EQ(&gameRandom(), &gameRandom());
    EXPECT_EQ(gameRandom().nextUInt(), Random(7).nextUInt());
    // Mixed literals pick the float range, as game code expects.
    static_assert(std::is_same_v<decltype(RandomF::Range(0, 1.5f)), float>);
    static_assert(std::is_same_v<decltype(RandomF::Range(0, 3)), int>);
}

TEST(Random, IntRangeCoversAllValuesButNeverTheUpperBound) {
    Random r(1);
    struct Case {
        int lo, hi;
    };
    for (Case c : {Case{0, 5}, Case{-3, 2}, Case{10, 11}}) {
        std::vector<int> counts(size_t(c.hi - c.lo), 0);
        // Each value expects 5000 hits, so {-3, 2} makes 25000 draws over five slots, with -3
        // counted in slot 0. The standard deviation there is about 63, which puts the floor of
        // 4500 far outside chance.
        const int n = 5000 * int(counts.size());
        for (int i = 0; i < n; ++i) {
            int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            ++counts[size_t(v - c.lo)];
        }
        for (int count : counts) EXPECT_GT(count, 4500) << c.lo << ".." << c.hi;
    }
    // An empty or reversed integer range gives its first argument back.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which overflows if it is computed as an int.
        int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothBounds) {
    Random r(2);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        // Unlike the integer form, the float form accepts its bounds in either order and still
        // draws between them.
        float reversed = r.range(5.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    // About ten of 100000 even draws fall within 1e-4 of each end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    Random r(3);
    const int n = 20000;
    double ballLength = 0, discLength = 0, zSquared = 0;
    Vector3 surfaceSum, forwardSum;
    for (int i = 0; i < n; ++i) {
        Vector3 inside = r.insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        ballLength += inside.magnitude();
        Vector2 disc = r.insideUnitCircle();
        ASSERT_LE(disc.sqrMagnitude(), 1.0f);
        discLength += disc.magnitude();
        Vector3 on = r.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        surfaceSum += on;
        zSquared += on.z * on.z;
        Quaternion q = r.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // An even spread of rotations turns a fixed vector into evenly spread directions, so their
        // mean has to vanish.
        forwardSum += q * Vector3::forward;
    }
    // Uniform fills: mean radius 3/4 in a ball and 2/3 in a disc; a uniform surface has no
    // mean direction and a third of its weight on each axis.
    EXPECT_NEAR(ballLength / n, 0.75, 0.01);
    EXPECT_NEAR(discLength / n, 2.0 / 3.0, 0.01);
    // The mean of 20000 random unit vectors is typically about 1/sqrt(20000) = 0.007 long, so 0.03
    // leaves room for chance but not for a bias.
    EXPECT_LT((surfaceSum / n).magnitude(), 0.03f);
    EXPECT_NEAR(zSquared / n, 1.0 / 3.0, 0.01);
    EXPECT_LT((forwardSum / n).magnitude(), 0.03f);
}

}  // namespace
}  // namespace engine
