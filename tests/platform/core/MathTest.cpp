/*
 * Checks the engine's maths types against hand-worked answers: scalar helpers first, then vectors,
 * quaternions, matrices and colours. Most tests build a small table of inputs and expected values
 * and run it through one loop, so a new case is usually a new row. The comparison helpers at the
 * top return a gtest AssertionResult that says what differed, and the PrintTo overloads do the
 * same for plain equality checks. Rotations are compared by their effect on vectors, because one
 * rotation has two quaternion forms. Later sections lean on earlier ones: matrix tests build their
 * input with Quaternion::Euler and measure with Vector3::Distance.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Random.h"

namespace engine {

// Readable failure messages for gtest (found through the types' namespace).
static void PrintTo(Vector2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
static void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
static void PrintTo(Vector4 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
static void PrintTo(Color c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// The channels are cast to int because a stream would print byte-sized values as characters
// instead of numbers.
static void PrintTo(Color32 c, std::ostream* os) {
    *os << "Color32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
        << ")";
}

namespace {

::testing::AssertionResult near(Vector3 got, Vector3 want, float tol = 1e-5f) {
    // The tolerance bounds the straight-line distance, not each component. A NaN in either vector
    // makes the comparison false, so it is reported as a failure.
    if (Vector3::Distance(got, want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

// Two quaternions are the same rotation when they move the basis vectors alike; this does not
// lean on Quaternion::Angle or ==, which are under test themselves.
::testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float tol = 1e-4f) {
    // Three axes pin the rotation down fully; a single one would miss any turn about itself. The
    // first axis that disagrees is returned, so the message shows where that axis ended up.
    for (Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        auto r = near(a * axis, b * axis, tol);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult nearMatrix(const Matrix4x4& got, const Matrix4x4& want,
                                      float tol = 1e-4f) {
    // Elements are compared one by one in storage order, and the message gives that flat index,
    // not a row and column.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(got.m[i] - want.m[i]) > tol) {
            return ::testing::AssertionFailure()
                   << "element " << i << ": got " << got.m[i] << ", want " << want.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Flipping all four signs gives the other quaternion for the same rotation. Tests use it to prove
// that Angle, == and Slerp do not depend on which form they are handed.
Quaternion negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// ---- Mathf ----

TEST(Mathf, ScalarHelpers) {
    struct Case {
        const char* what;
        float got, want;
    };
    // Some rows worked through: PingPong(3, 2) climbs to 2 and comes back to 1. DeltaAngle(0, 725)
    // drops two full turns and leaves 5, and an exact half turn is reported as +180, not -180.
    // LerpAngle(350, 10, 0.5) adds half of the 20 degree gap and gives 360, so its result is not
    // wrapped. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const Case cases[] = {
        {"Repeat wraps negatives up", Mathf::Repeat(-1, 3), 2},
        {"Repeat of the length is 0", Mathf::Repeat(3, 3), 0},
        {"Repeat with no length", Mathf::Repeat(5, 0), 0},
        {"PingPong rising", Mathf::PingPong(1.5f, 2), 1.5f},
        {"PingPong falling", Mathf::PingPong(3, 2), 1},
        {"PingPong negative time", Mathf::PingPong(-1, 2), 1},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle many turns", Mathf::DeltaAngle(0, 725), 5},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0, -180), 180},
        {"LerpAngle short way", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle clamps t", Mathf::LerpAngle(0, 90, 2), 90},
        {"MoveTowardsAngle short way", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle arrives", Mathf::MoveTowardsAngle(350, 10, 30), 10},
        {"MoveTowards steps", Mathf::MoveTowards(5, 0, 2), 3},
        {"MoveTowards never overshoots", Mathf::MoveTowards(0, 1, 5), 1},
        {"InverseLerp inside", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp clamps", Mathf::InverseLerp(10, 20, 30), 1},
        {"InverseLerp of an empty range", Mathf::InverseLerp(5, 5, 5), 0},
        {"Lerp clamps t", Mathf::Lerp(0, 10, 1.5f), 10},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {"SmoothStep midpoint", Mathf::SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep eases in", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
        {"SmoothStep clamps t", Mathf::SmoothStep(2, 4, -1), 2},
        {"Sign of zero is 1", Mathf::Sign(0), 1},
        {"Sign of a negative", Mathf::Sign(-3), -1},
        {"Clamp of float with int bounds", Mathf::Clamp(1.5f, 0, 1), 1},
        {"Min of mixed", Mathf::Min(3, 2.5f, 4), 2.5f},
        {"Max of mixed", Mathf::Max(-1, 0.5f), 0.5f},
        {"Round halves to even", Mathf::Round(2.5f), 2},
    };
    // EXPECT keeps going after a failure, so one run lists every bad row by its label.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;

    // Checked at compile time: int arguments keep an int result, while a float value with int
    // bounds stays float, so Clamp(0.5f, 0, 1) would not lose its fraction.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(3, 0, 2)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(1.5f, 0, 1)), float>);
    EXPECT_EQ(Mathf::Clamp(3, 0, 2), 2);
}

TEST(Mathf, ToIntRoundsAndSaturates) {
    struct Case {
        float in;
        int floor, ceil, round;
    };
    // Exact halves round to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. Values
    // beyond int's range stop at INT_MAX or INT_MIN and NaN becomes 0, because a plain C++ cast of
    // such values is undefined.
    const Case cases[] = {
        {0.5f, 0, 1, 0},
        {1.5f, 1, 2, 2},
        {2.5f, 2, 3, 2},
        {-0.5f, -1, 0, 0},
        {-1.5f, -2, -1, -2},
        {2.6f, 2, 3, 3},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {NAN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    }
}

TEST(Mathf, Approximately) {
    // The tolerance grows with the operands. Floats near 1000 are about 0.00006 apart, so
    // 1000.0001f is stored two steps above 1000 and still counts as equal, while near zero a much
    // smaller gap of 1e-6 is already a difference.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

// Both SmoothDamps chase a target at 60 Hz: they must never pass it, must settle on it, and
// must respect the speed cap.
TEST(Mathf, SmoothDampApproachesWithoutOvershootAndHonoursMaxSpeed) {
    // 180 frames at this step are 3 seconds, ten times the smoothing time of 0.3, which leaves
    // ample time to settle.
    const float dt = 1.0f / 60.0f;
    float x = 0, vx = 0;
    Vector3 p, vp;
    const Vector3 goal{10, 0, -10};
    float lastX = 0;
    for (int i = 0; i < 180; ++i) {
        // The velocity goes in by reference and carries the motion from frame to frame, so each
        // chase needs its own variable, kept alive across the loop.
        x = Mathf::SmoothDamp(x, 10, vx, 0.3f, Mathf::Infinity, dt);
        p = Vector3::SmoothDamp(p, goal, vp, 0.3f, Mathf::Infinity, dt);
        ASSERT_GE(x, lastX) << "frame " << i;
        ASSERT_LE(x, 10.0f) << "frame " << i;
        // The dot product is negative while p is short of the goal and positive once it has
        // passed. At p = (5, 0, -5) it is -5 * 10 + 5 * -10 = -100. The small slack allows for
        // rounding.
        ASSERT_LE(Vector3::Dot(p - goal, goal), 1e-4f) << "frame " << i;
        lastX = x;
    }
    EXPECT_NEAR(x, 10, 0.01f);
    EXPECT_TRUE(near(p, goal, 0.02f));

    float capped = 0, vc = 0;
    Vector3 cappedV, vcv;
    // 60 frames make one second, so a cap of 2 units per second allows about 2 units of travel.
    // The lower bound of 1 on the scalar version catches a cap that stalls the motion.
    for (int i = 0; i < 60; ++i) {
        capped = Mathf::SmoothDamp(capped, 100, vc, 0.3f, 2.0f, dt);
        cappedV = Vector3::SmoothDamp(cappedV, {100, 0, 0}, vcv, 0.3f, 2.0f, dt);
    }
    EXPECT_LE(capped, 2.05f);
    EXPECT_GT(capped, 1.0f);
    EXPECT_LE(cappedV.magnitude(), 2.05f);

    float still = 3, vs = 1;
    // A zero time step must leave both the position and the stored velocity as they were, with no
    // division by the step.
    EXPECT_EQ(Mathf::SmoothDamp(still, 10, vs, 0.3f, Mathf::Infinity, 0), 3);
    EXPECT_EQ(vs, 1);
}

// ---- vectors ----

TEST(Vector3, AxesAreLeftHanded) {
    // Right, up and forward form a cycle: crossing two neighbours in order gives the third, and
    // swapping the operands flips the sign, so up cross right is back.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
    EXPECT_EQ(-Vector3::left, Vector3::right);
    EXPECT_EQ(Vector3::down + Vector3::up, Vector3::zero);
}

TEST(Vector3, LengthsAndNormalisation) {
    Vector3 v{3, 4, 0};
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25);
    EXPECT_TRUE(near(v.normalized(), {0.6f, 0.8f, 0}));
    // A zero vector has no direction, so it normalises to zero rather than NaN. A length of 1e-7
    // is treated the same way.
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero);
    // Normalize changes v itself, whereas normalized above returned a result and left v at length
    // 5.
    v.Normalize();
    EXPECT_FLOAT_EQ(v.magnitude(), 1);
}

TEST(Vector3, Angles) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Lengths must not matter, hence the (5, 0, 0) row. A zero vector makes no angle with anything
    // and gives 0 instead of NaN.
    const Case cases[] = {
        {Vector3::right, Vector3::up, 90}, {Vector3::right, Vector3::left, 180},
        {Vector3::right, {5, 0, 0}, 0},    {{1, 1, 0}, Vector3::right, 45},
        {Vector3::zero, Vector3::up, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);

    // The sign follows the turn about the axis, as Euler's y turn does.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-4f);
    // In 2D there is no axis to pass, and the turn from right to up counts as positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90, 1e-4f);
    // The dot product is -1 and the lengths are 1 and the root of 2, so the cosine is about
    // -0.707, which is 135 degrees.
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135, 1e-4f);
}

TEST(Vector3, Operations) {
    struct Case {
        const char* what;
        Vector3 got, want;
    };
    // Reflect takes away twice the part along the normal: (1, -1, 0) - 2 * -1 * (0, 1, 0) = (1, 1,
    // 0). Project must not depend on the length of its second argument: (2, 3, 4) on (0, 5, 0) is
    // 15 / 25 * 5 = 3 along y. Projecting on zero gives zero instead of dividing by it.
    const Case cases[] = {
        {"MoveTowards steps", Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}},
        {"MoveTowards stops on target", Vector3::MoveTowards({0, 0, 0}, {1, 1, 0}, 5), {1, 1, 0}},
        {"ClampMagnitude shortens", Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}},
        {"ClampMagnitude keeps short", Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}},
        {"Project", Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}},
        {"Project on zero", Vector3::Project({2, 3, 4}, Vector3::zero), Vector3::zero},
        {"ProjectOnPlane", Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up), {2, 0, 4}},
        {"Reflect", Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}},
        {"Lerp clamps", Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3), {2, 4, 6}},
        {"LerpUnclamped", Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), {-1, -2, -3}},
        {"Scale", Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}},
        {"Min", Vector3::Min({1, 5, -2}, {3, 2, -1}), {1, 2, -2}},
        {"Max", Vector3::Max({1, 5, -2}, {3, 2, -1}), {3, 5, -1}},
        {"Vector2 lifts with z 0", Vector3(Vector2{1, 2}), {1, 2, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(c.got, c.want)) << c.what;

    Vector3 v{1, 2, 3};
    v[1] = 7;
    EXPECT_EQ(v, Vector3(1, 7, 3));
    EXPECT_EQ(v[2], 3);
    // (1, 7, 3) becomes (2, 8, 4) after the addition and (4, 16, 8) after the doubling.
    v += {1, 1, 1};
    v *= 2;
    EXPECT_EQ(v, Vector3(4, 16, 8));
    Vector2 flat = v;  // drops z
    EXPECT_EQ(flat, Vector2(4, 16));
}

// ---- Quaternion ----

TEST(Quaternion, EulerTurnsZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    // The single-axis rows fix the sign of each turn: positive x tips forward down, positive y
    // swings it right, positive z lifts right to up. For (90, 90, 0), x takes up to forward and y
    // then takes forward to right; with y first, up would stay put and end at forward.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        // Cases where any other order gives a different answer:
        {{90, 90, 0}, Vector3::up, Vector3::right},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
        {{0, 90, 90}, Vector3::up, Vector3::forward},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(Quaternion::Euler(c.euler) * c.in, c.out))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    // In pitch * yaw, the yaw swings forward to right, which the pitch about x leaves alone. In
    // yaw * pitch, the pitch tips forward down, which the yaw about y leaves alone.
    Quaternion pitch = Quaternion::Euler(90, 0, 0), yaw = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(near((pitch * yaw) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(near((yaw * pitch) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(sameRotation(yaw * pitch, Quaternion::Euler(90, 90, 0)));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, out;  // out: the canonical answer, each angle in [0, 360)
    };
    // Pitch is reported as 0 to 90 or 270 to 360, so tipping 100 degrees comes back as 80 with y
    // and z both turned by 180. Looking straight down, z works against y, so 30 and 20 give 10;
    // looking straight up they add, so 45 and 10 give 55.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{80, 300, 170}, {80, 300, 170}},
        {{300, 45, 10}, {300, 45, 10}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, -30, 0}, {0, 330, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{100, 0, 0}, {80, 180, 180}},
        {{0, 720, -360}, {0, 0, 0}},
        // Straight up or down: y and z share an axis and everything is reported as y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 45, 10}, {270, 55, 0}},
    };
    for (const Case& c : cases) {
        Vector3 got = Quaternion::Euler(c.in).eulerAngles();
        // The range is checked apart from the value because the value check goes through
        // DeltaAngle. That lets 359.999 pass for an expected 0, where plain subtraction would see
        // almost a full turn.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            EXPECT_NEAR(Mathf::DeltaAngle(got[i], c.out[i]), 0, 2e-3f)
                << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i
                << " gave " << got[i];
        }
    }
}

TEST(Quaternion, EulerAnglesRebuildAnyRotation) {
    Random random(11);
    for (int i = 0; i < 2000; ++i) {
        Quaternion q = random.rotation();
        // Every fourth case is replaced by a pitch within 0.01 degrees of vertical, alternating
        // between 90 and 270. That makes 500 of the 2000 cases, in the region where y and z are
        // hardest to tell apart.
        if (i % 4 == 0) {  // also right next to straight up and down
            float x = (i % 8 == 0 ? 90.0f : 270.0f) + random.range(-0.01f, 0.01f);
            q = Quaternion::Euler(x, random.range(0.0f, 360.0f), random.range(0.0f, 360.0f));
        }
        // The rebuilt rotation is compared, not the angles, since different angle triples can
        // describe the same rotation.
        ASSERT_TRUE(sameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-4f)) << "case " << i;
    }
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
    };
    // The inputs are deliberately not unit length and up is often not perpendicular to forward, so
    // the function has to normalise and straighten them itself.
    const Case cases[] = {
        {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up},
        {{1, 1, 1}, Vector3::up},        {Vector3::down, Vector3::forward},
        {{0, 0, -3}, {1, 1, 0}},         {{2, -1, 0.5f}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        EXPECT_TRUE(near(q * Vector3::forward, f));
        // Forward is met exactly and up only as closely as possible: the result uses the part of
        // the given up that is perpendicular to forward.
        EXPECT_TRUE(near(q * Vector3::up, Vector3::ProjectOnPlane(c.up, f).normalized()));
        // Up cross forward must be right; a mirrored basis would fail here.
        EXPECT_TRUE(near(q * Vector3::right, Vector3::Cross(q * Vector3::up, f)));
    }
    EXPECT_TRUE(
        sameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));

    // Degenerate input still gives a rotation facing forward, or identity when there is none.
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up, Vector3::up);
    EXPECT_TRUE(near(straightUp * Vector3::forward, Vector3::up));
    EXPECT_TRUE(std::isfinite(straightUp.w));
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite directions any perpendicular axis is a valid choice, so the loop checks only
    // where the vector lands and that the quaternion has unit length. The last row has equal
    // directions with different lengths, which must not matter.
    const Case cases[] = {
        {Vector3::right, Vector3::up},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {Vector3::forward, Vector3::back},
        {Vector3::right, Vector3::left},
        {{0, 3, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized()));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
    }
}

TEST(Quaternion, AngleBetweenRotations) {
    Quaternion q = Quaternion::Euler(12, 34, 56);
    struct Case {
        Quaternion a, b;
        float angle;
    };
    // A turn of 270 degrees counts as 90 the other way. The last row guards precision: half of
    // 0.01 degrees has a cosine about 4e-9 below 1, which a float rounds to 1, so an arccosine of
    // a float dot product would report 0 and fail.
    const Case cases[] = {
        {Quaternion::identity, Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::identity, Quaternion::AngleAxis(180, Vector3::forward), 180},
        {Quaternion::identity, Quaternion::AngleAxis(270, Vector3::up), 90},
        {q, negated(q), 0},
        {Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 10.01f), 0.01f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.angle, 2e-4f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_TRUE(q == negated(q));
    EXPECT_FALSE(q == Quaternion::identity);
}

TEST(Quaternion, SlerpFollowsTheShortArcAtConstantSpeed) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // b and its negative are the same rotation, but the negative lies on the far side of the
    // identity. Without a sign flip, halfway would be a 135 degree turn the opposite way instead
    // of 45.
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, negated(b), 0.5f), Quaternion::Euler(0, 45, 0)));
    // Slerp clamps t to stop at b, while SlerpUnclamped carries on at the same rate to twice the
    // angle.
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 2), b));
    EXPECT_TRUE(sameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));

    Quaternion c = Quaternion::Euler(10, 20, 30), d = Quaternion::Euler(-40, 100, 5);
    float whole = Quaternion::Angle(c, d);
    // Constant speed means that the angle covered is proportional to t, also between two rotations
    // that share no axis.
    for (float t : {0.1f, 0.25f, 0.7f}) {
        EXPECT_NEAR(Quaternion::Angle(c, Quaternion::Slerp(c, d, t)), whole * t, 1e-3f) << t;
    }
    // Lerp is compared only halfway, where symmetry makes it agree with Slerp.
    EXPECT_TRUE(sameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsStepsAndStopsExactlyOnTarget) {
    Quaternion from = Quaternion::identity, to = Quaternion::Euler(0, 90, 0);
    Quaternion q = from;
    // The steps land on 30, 60 and 90 degrees, each one starting from the last result.
    for (int step = 1; step <= 3; ++step) {
        q = Quaternion::RotateTowards(q, to, 30);
        EXPECT_NEAR(Quaternion::Angle(from, q), 30.0f * step, 1e-3f);
    }
    // Rounding may leave q a hair off after three steps. This call has less than 30 degrees to go
    // and must return the target itself, so the components are compared exactly.
    q = Quaternion::RotateTowards(q, to, 30);
    EXPECT_EQ(q.x, to.x);
    EXPECT_EQ(q.y, to.y);
    EXPECT_EQ(q.z, to.z);
    EXPECT_EQ(q.w, to.w);
}

TEST(Quaternion, InverseAndAngleAxis) {
    // The axis is given with its length of about 3.74, and ToAngleAxis below must hand it back as
    // a unit vector.
    Quaternion q = Quaternion::AngleAxis(70, {1, 2, 3});
    EXPECT_TRUE(sameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    Vector3 v{0.3f, -2, 5};
    EXPECT_TRUE(near(Quaternion::Inverse(q) * (q * v), v));

    float angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-3f);
    EXPECT_TRUE(near(axis, Vector3(1, 2, 3).normalized()));
    // Neither a zero axis nor an all-zero quaternion describes a rotation, and both fall back to
    // identity.
    EXPECT_TRUE(sameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));
    EXPECT_TRUE(sameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity));
}

// ---- Matrix4x4 ----

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
    // Right is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (1, 2, 1). MultiplyVector
    // skips the move and stops at (0, 0, -2).
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    EXPECT_TRUE(near(m.MultiplyPoint3x4(Vector3::right), Vector3(1, 2, 1)));
    EXPECT_TRUE(near(m.MultiplyVector(Vector3::right), Vector3(0, 0, -2)));
    EXPECT_TRUE(near(m.MultiplyPoint(Vector3::forward), Vector3(2, 2, 3)));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));

    // The rightmost factor acts first, so the product reads in the reverse of the order in which
    // the steps apply.
    Matrix4x4 composed = Matrix4x4::Translate({1, 2, 3}) *
                         Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                         Matrix4x4::Scale({2, 1, 1});
    EXPECT_TRUE(nearMatrix(composed, m));
}

TEST(Matrix4x4, TrsInverseAndDecomposeRoundTrip) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {10, 20, 30}, {2, 3, 4}},
        {{-5, 0.5f, 7}, {80, 300, 170}, {0.5f, 0.5f, 0.5f}},
        {{3, 3, 3}, {0, 45, 0}, {-1, 2, 3}},  // mirrored
    };
    const Vector3 probe{0.7f, -1.3f, 2.1f};
    for (const Case& c : cases) {
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, r, c.scale);
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(nearMatrix(inv * m, Matrix4x4::identity));
        EXPECT_TRUE(nearMatrix(m * inv, Matrix4x4::identity));
        EXPECT_TRUE(near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(probe)), probe, 1e-4f));

        Matrix4x4 rebuilt = Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale());
        EXPECT_TRUE(nearMatrix(rebuilt, m)) << "scale " << c.scale.x;
        // A mirrored matrix can be split in several ways, since the minus sign may sit on another
        // axis with a different rotation. Such a row only has to rebuild the same matrix; the
        // separate parts are compared when x is positive.
        if (c.scale.x > 0) {
            EXPECT_TRUE(sameRotation(m.rotation(), r));
            EXPECT_TRUE(near(m.lossyScale(), c.scale, 1e-4f));
        }
    }
    // A zero scale on one axis still leaves the rotation readable.
    Quaternion r = Quaternion::Euler(10, 20, 30);
    // The two remaining axes are enough, because the third is their cross product.
    EXPECT_TRUE(sameRotation(Matrix4x4::TRS({}, r, {0, 1, 1}).rotation(), r));
}

TEST(Matrix4x4, InverseOfGeneralAndSingularMatrices) {
    // Dense matrices, so that every term of the inverse matters.
    const Matrix4x4 dense[] = {
        Matrix4x4({2, 1, 0.5f, 0.3f}, {0.4f, 3, 1, 0.2f}, {1, 0.6f, 4, 0.7f},
                  {0.5f, 0.25f, 0.8f, 1}),
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) *
            Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1}),
    };
    // Both products are tested, with the inverse on the left and on the right.
    for (const Matrix4x4& m : dense) {
        EXPECT_TRUE(nearMatrix(m.inverse() * m, Matrix4x4::identity));
        EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity));
    }
    // The determinant is 1 * 0 * 1 = 0, so there is no inverse and the zero matrix is returned as
    // the answer.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({-1, 1, 1}).determinant(), -1);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 50;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // This is half the visible height at distance 1, about 0.577. It grows in step with depth, so
    // at depth 4 the top edge lies at about 2.31 and must map to y = 1.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, ndc;
    };
    // Rows that take z from p itself test only x and y. Depth is pinned by the near and far rows,
    // which must give -1 and 1.
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, p.MultiplyPoint({0, 0, 10}).z}},  // on axis: the centre
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, halfHeight * 4, 4}, {0, 1, p.MultiplyPoint({0, 0, 4}).z}},
        {{-aspect * halfHeight * 8, 0, 8}, {-1, 0, p.MultiplyPoint({0, 0, 8}).z}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(p.MultiplyPoint(c.view), c.ndc, 1e-4f));
    // Depth grows with distance.
    EXPECT_LT(p.MultiplyPoint({0, 0, 2}).z, p.MultiplyPoint({0, 0, 20}).z);
    // Clip w holds the view depth, which the perspective divide uses. It is positive in front of
    // the camera because the view looks along +z.
    Vector4 clip = p * Vector4{0, 0, 7, 1};
    EXPECT_FLOAT_EQ(clip.w, 7);
}

TEST(Matrix4x4, LookAtInverseIsTheViewMatrix) {
    Vector3 eye{1, 2, -5}, target{4, 0, 3};
    Matrix4x4 cameraToWorld = Matrix4x4::LookAt(eye, target);
    Matrix4x4 view = cameraToWorld.inverse();
    // The offset is (3, -2, 8), so the distance is the root of 77, about 8.77. In view space the
    // target must sit that far along +z with no sideways offset.
    float dist = Vector3::Distance(eye, target);
    EXPECT_TRUE(near(view.MultiplyPoint3x4(target), {0, 0, dist}, 1e-4f));
    EXPECT_TRUE(near(cameraToWorld.MultiplyPoint3x4({0, 0, dist}), target, 1e-4f));
    Matrix4x4 viewProjection = Matrix4x4::Perspective(60, 1, 0.1f, 100) * view;
    Vector3 ndc = viewProjection.MultiplyPoint(target);
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0, 1e-5f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    // The arguments run left, right, bottom, top, near, far. Opposite corners must reach -1 and 1,
    // and the middle of the box must reach the origin.
    Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    EXPECT_TRUE(near(o.MultiplyPoint({0, 0, -1}), {-1, -1, -1}));
    EXPECT_TRUE(near(o.MultiplyPoint({800, 600, 1}), {1, 1, 1}));
    EXPECT_TRUE(near(o.MultiplyPoint({400, 300, 0}), {0, 0, 0}));
}

TEST(Matrix4x4, RowsColumnsAndTranspose) {
    Matrix4x4 m;
    m.SetColumn(3, {5, 6, 7, 1});
    EXPECT_EQ(m.GetPosition(), Vector3(5, 6, 7));
    // The ones and zeros here come from the default constructor, which builds an identity matrix.
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 5));
    m.SetRow(3, {1, 2, 3, 4});
    // The row comes first: element (3, 1) is the 2 just written, whereas (1, 3) would be the 6
    // from the column set earlier.
    EXPECT_EQ(m(3, 1), 2);
    EXPECT_EQ(m.transpose().GetColumn(3), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_TRUE(Matrix4x4().isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

// ---- Color ----

TEST(Color, ParsesHtmlColours) {
    struct Case {
        const char* text;
        Color want;
    };
    // A short form doubles each digit, so the alpha 8 becomes hex 88, which is 136. Without alpha
    // digits the colour is opaque.
    const Case cases[] = {
        {"#FF0000", Color::red},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#F00", Color::red},
        {"#0F08", Color(0, 1, 0, 136 / 255.0f)},
        {"#808080", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)},
        {"cyan", Color::cyan},
        {"clear", Color::clear},
    };
    for (const Case& c : cases) {
        Color got;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, got)) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.want[i], 1e-6f) << c.text;
    }
    // Only whole, exact forms count: 5 or 7 digits, a missing #, a stray space or a non-hex letter
    // are refused. On failure the output must keep its old value, so callers can preset a
    // fallback.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "FF0000", "red ", "#FF00000"}) {
        Color untouched = Color::magenta;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, untouched)) << bad;
        EXPECT_EQ(untouched, Color::magenta) << bad;
    }
}

TEST(Color, BytesAndHexOut) {
    // 0.5 * 255 is 127.5, which rounds up to 128. Channels outside 0 to 1 are clamped first, and
    // the next line shows NaN becoming 0.
    EXPECT_EQ(Color32(Color(1, 0.5f, -3, 2)), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color32(Color(NAN, 0, 0, 1)), Color32(0, 0, 0, 255));
    Color back = Color32(51, 102, 153, 204);
    EXPECT_NEAR(back.g, 0.4f, 1e-6f);
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0)), "0000FF00");
    Color parsed;
    // The hex writers leave out the leading #, so it has to be added before parsing. The bytes
    // must survive the trip through float and text unchanged.
    ASSERT_TRUE(
        ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(back), parsed));
    EXPECT_EQ(Color32(parsed), Color32(51, 102, 153, 204));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4), Color::white);
    EXPECT_EQ(Color::red * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    // A plain number scales alpha too, not only the three colour channels.
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1);
    // Alpha is 1 here and would win if it were counted, so the maximum covers red, green and blue
    // only.
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
}

}  // namespace
}  // namespace engine
