// Rigid bodies: force modes against the analytic step, drag, gravity, transforms both ways,
// kinematic bodies, contacts and their impulse, bad values.
#include "PhysicsTestSupport.h"

using namespace engine;
using namespace phystest;

namespace {

// Checks the body simulation against numbers that can be worked out by hand. A test builds a small
// scene with the fixture's helpers, sets velocities, forces or poses, advances the world with
// rt.tick(0.02) or steps(n), then reads the body, its transform or the captured log. The first
// tick of a scene carries no time, so tests that count steps exactly spend it first. The formulas
// use dt, which has to stay equal to the tick length.
constexpr float dt = 0.02f;

class Bodies : public PhysicsTest {
protected:
    // A 2 kg ball of radius 0.5 alone in space, after its first (empty) frame.
    Rigidbody* freeBall() {
        auto* rb = body(ball("ball", {}));
        // A solid sphere has I = 2/5 * m * r^2 = 0.4 * 2 * 0.25 = 0.2 kg*m^2, the inertia the
        // torque checks divide by. Another mass or radius changes those expected values.
        rb->setMass(2);
        rb->setAngularDrag(0);
        rt.tick(0.02);  // the first frame has no time
        return rb;
    }
};

struct ModeCase {
    ForceMode mode;
    float velocity;         // after one step [m/s] for a 4 N (or 4 N*s, ...) push on 2 kg
    float angularVelocity;  // after one step [rad/s] for 0.5 (N*m, ...) on I = 0.2 kg*m^2
};

}  // namespace

TEST_F(Bodies, ForceModesMatchOneAnalyticStep) {
    // The modes differ in whether the push is divided by the mass and whether it is multiplied by
    // dt. For 4 on 2 kg, Force gives 0.04, Acceleration 0.08, Impulse 2 and VelocityChange 4 m/s;
    // the spins are 0.05, 0.01, 2.5 and 0.5 rad/s.
    const ModeCase cases[] = {
        {ForceMode::Force, 4.f / 2 * dt, 0.5f / 0.2f * dt},
        {ForceMode::Acceleration, 4 * dt, 0.5f * dt},
        {ForceMode::Impulse, 4.f / 2, 0.5f / 0.2f},
        {ForceMode::VelocityChange, 4, 0.5f},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody* rb = freeBall();
        rb->AddForce({4, 0, 0}, c.mode);
        rb->AddTorque({0, 0.5f, 0}, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3::zero);  // forces wait for the step
        rt.tick(0.02);
        EXPECT_NEAR(rb->velocity().x, c.velocity, 1e-5);
        // The position moves with the velocity the step has just produced, so Force gives 0.04 *
        // 0.02 = 0.0008 m, not half of that.
        EXPECT_NEAR(rb->transform()->position().x, c.velocity * dt, 1e-6);
        EXPECT_NEAR(rb->angularVelocity().y, c.angularVelocity, 1e-4);
        rt.tick(0.02);  // a push lasts one step
        EXPECT_NEAR(rb->velocity().x, c.velocity, 1e-5);
        // The next pass creates its ball at the same origin; left active, this one would overlap
        // it and contacts would spoil the numbers.
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(Bodies, ForceAtAPositionAlsoTurnsAndExplosionsPushAway) {
    Rigidbody* rb = freeBall();
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);  // 1 m to the right
    rt.tick(0.02);
    EXPECT_NEAR(rb->velocity().z, 0.5f, 1e-5);
    EXPECT_NEAR(rb->angularVelocity().y, -1 / 0.2f, 1e-3);  // r x F = (1,0,0) x (0,0,1)
    rb->setVelocity(Vector3::zero);
    float distance = rb->worldCenterOfMass().z + 2;  // about half way to the edge
    rb->AddExplosionForce(10, {0, 0, -2}, 4, 0, ForceMode::Impulse);
    rt.tick(0.02);
    // The push fades linearly from full at the centre to nothing at the radius. The ball has
    // drifted 0.01 m, so distance is 2.01 and the impulse 10 * (1 - 2.01 / 4) = 4.975 N*s, about
    // 2.49 m/s on 2 kg.
    EXPECT_NEAR(rb->velocity().z, 10 * (1 - distance / 4) / 2, 1e-4);
    rb->setVelocity(Vector3::zero);
    rb->AddExplosionForce(10, {0, 0, -5}, 4, 0, ForceMode::Impulse);  // out of reach
    rt.tick(0.02);
    EXPECT_EQ(rb->velocity(), Vector3::zero);
}

TEST_F(Bodies, DragScalesVelocityEveryStep) {
    Rigidbody* rb = freeBall();
    rb->setDrag(5);
    rb->setVelocity({10, 0, 0});
    rt.tick(0.02);
    // Drag divides the velocity by 1 + drag * dt once a step: 10 / 1.1 = 9.09 m/s. The position
    // uses the already damped value, 9.09 * 0.02 = 0.182 m.
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + 5 * dt), 1e-4);
    EXPECT_NEAR(rb->transform()->position().x, 10 / (1 + 5 * dt) * dt, 1e-5);
    steps(9);
    EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1 + 5 * dt, 10.f), 1e-3);
    rb->setAngularDrag(1);
    rb->setAngularVelocity({0, 2, 0});
    rt.tick(0.02);
    EXPECT_NEAR(rb->angularVelocity().y, 2 / (1 + dt), 1e-4);
}

TEST_F(Bodies, GravityConstraintsAndTheAngularLimit) {
    Rigidbody* rb = freeBall();
    rb->setUseGravity(true);
    steps(10);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * dt, 1e-3);
    Physics::setGravity({0, 0, 0});
    steps(5);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * dt, 1e-3);
    // Gravity is set on Physics, not on this body, so the value is put back here; the frozen axis
    // below then has to hold against gravity as well as the -3 m/s.
    Physics::setGravity({0, -9.81f, 0});
    rb->setConstraints(RigidbodyConstraints::FreezePositionY);
    rb->setVelocity({1, -3, 0});
    float y = rb->transform()->position().y;
    steps(5);
    EXPECT_EQ(rb->transform()->position().y, y);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
    // Angular drag is 0 here, so the drop from 100 to 7 rad/s can only come from the limit.
    rb->setAngularVelocity({0, 100, 0});
    rt.tick(0.02);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7, 1e-3);  // the default limit
}

TEST_F(Bodies, TransformFollowsTheBodyAndCodeMovesTheBody) {
    Rigidbody* rb = freeBall();
    rb->setVelocity({1, 0, 0});
    steps(5);
    EXPECT_NEAR(rb->transform()->position().x, 5 * dt, 1e-5);
    rb->transform()->setPosition({0, 10, 0});  // a teleport keeps the velocity
    rt.tick(0.02);
    EXPECT_NEAR(rb->transform()->position().y, 10, 1e-5);
    // One step of 1 m/s from the new x of 0 gives 0.02; the 0.1 m travelled before the teleport
    // must not come back.
    EXPECT_NEAR(rb->transform()->position().x, dt, 1e-5);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);

    // A parent that moves carries a child body's pose along with it.
    GameObject* cart = object("cart", {});
    auto* child = body(ball("rider", {0, 5, 0}));
    child->transform()->SetParent(cart->transform());
    rt.tick(0.02);
    cart->transform()->setPosition({3, 0, 0});
    rt.tick(0.02);
    EXPECT_NEAR(child->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 5, 1e-4);
}

TEST_F(Bodies, KinematicBodiesFollowCodeAndPushOthers) {
    auto* pusher = body(box("pusher", {-2, 0, 0}));
    pusher->setIsKinematic(true);
    auto* crate = body(box("crate", {0, 0, 0}));
    rt.tick(0.02);
    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.05 m take the pusher from -2 to 0. Boxes 1 m wide meet when it reaches -1,
        // and the remaining metre shoves the crate to about x 1.
        pusher->MovePosition({-2 + 0.05f * float(i + 1), 0, 0});
        rt.tick(0.02);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0, 1e-4);
    EXPECT_GT(crate->transform()->position().x, 0.9f);  // pushed out of the way
    EXPECT_EQ(pusher->velocity().y, 0);
    pusher->AddForce({100, 0, 0});  // no effect on a kinematic body
    float x = pusher->transform()->position().x;
    steps(3);
    EXPECT_EQ(pusher->transform()->position().x, x);
}

TEST_F(Bodies, ALandingReportsItsImpulseAndContacts) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* light = body(probe(ball("light", {-3, 1.5f, 0})), true);
    auto* heavy = body(probe(ball("heavy", {3, 1.5f, 0})), true);
    heavy->setMass(3);
    steps(60);
    EXPECT_EQ(take(), (Strings{"light.hit:floor", "heavy.hit:floor"}));
    ASSERT_EQ(Probe::impulses.size(), 2u);
    float speed = std::sqrt(2 * 9.81f * 1.0f);  // fell 1 m
    // Stopping a mass m at speed v takes an impulse of m * v: about 4.43 N*s for 1 kg and three
    // times that for 3 kg. Entry 0 is the light ball, as the journal order above shows.
    EXPECT_NEAR(Probe::impulses[0], 1 * speed, 0.25f * speed);
    EXPECT_NEAR(Probe::impulses[1] / Probe::impulses[0], 3, 0.1f);
    EXPECT_NEAR(Probe::collisions[0].relativeVelocity.y, -speed, 0.2f);
    EXPECT_EQ(Probe::collisions[0].collider->gameObject()->name(), "floor");
    const ContactPoint& first = Probe::firstContacts[0];
    EXPECT_EQ(first.thisCollider, light->gameObject()->GetComponent<Collider>());
    EXPECT_EQ(first.otherCollider->gameObject()->name(), "floor");
    EXPECT_NEAR(first.normal.y, 1, 1e-3);  // from the floor towards the ball
    EXPECT_NEAR(first.point.y, 0, 0.05f);
    EXPECT_NEAR(light->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, IgnoredPairsPassThroughUntilRestored) {
    auto* floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* ghostBall = ball("ghost", {-2, 1, 0});
    auto* solidBall = ball("solid", {2, 1, 0});
    body(ghostBall, true);
    body(solidBall, true);
    Physics::IgnoreCollision(ghostBall, floor);
    steps(50);
    EXPECT_LT(ghostBall->transform()->position().y, -1);
    EXPECT_NEAR(solidBall->transform()->position().y, 0.5f, 0.02f);
    Physics::IgnoreCollision(ghostBall, floor, false);
    ghostBall->transform()->setPosition({-2, 1, 0});
    // A teleport keeps the velocity, and the ball has been falling for almost a second, so it is
    // cleared to make this drop start from rest.
    ghostBall->attachedRigidbody()->setVelocity(Vector3::zero);
    steps(50);
    EXPECT_NEAR(ghostBall->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, SeveralCollidersMoveAsOneBody) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* dumbbell = object("dumbbell", {0, 2, 0});
    auto* rb = dumbbell->AddComponent<Rigidbody>();
    // The children have colliders but no body of their own, so they move with the parent's.
    // object() takes world positions: both spheres start at y 2, level with the parent, and come
    // to rest at their radius, 0.5.
    object("a", {-1, 2, 0}, dumbbell)->AddComponent<SphereCollider>();
    object("b", {1, 2, 0}, dumbbell)->AddComponent<SphereCollider>();
    steps(80);
    EXPECT_NEAR(dumbbell->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(GameObject::Find("dumbbell/a")->transform()->position().x, -1, 0.05f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
}

TEST_F(Bodies, RestingBodiesSleepAndWakeOnAPush) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* rb = body(box("crate", {0, 0.5f, 0}), true);
    steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    // 500 N on 1 kg gives about 9.8 m/s in one step and lifts the crate some 0.2 m, so the check
    // on y also shows that the waking push is not lost.
    rb->AddForce({0, 500, 0});
    rt.tick(0.02);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(rb->transform()->position().y, 0.5f);
}

TEST_F(Bodies, NonFiniteValuesAreRefusedAndNeverReachATransform) {
    Rigidbody* rb = freeBall();
    auto* door = box("door", {5, 0, 0});  // follows its transform, no body
    rt.tick(0.02);
    LogCapture log;
    rb->transform()->setPosition({NAN, 0, 0});
    door->transform()->setPosition({5, INFINITY, 0});
    rt.tick(0.02);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("ball: refused a position that is not a number"));
    EXPECT_TRUE(log.contains("door: refused a position that is not a number"));
    EXPECT_EQ(rb->transform()->position(), Vector3::zero);
    EXPECT_EQ(door->transform()->position(), (Vector3{5, 0, 0}));
    log.clear();
    rb->setVelocity({0, NAN, 0});
    rb->AddForce({INFINITY, 0, 0});
    rb->MovePosition({0, 0, NAN});
    // Counted before any tick: these three calls refuse the value at once. The tick that follows
    // shows that nothing bad was queued for the step.
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_TRUE(log.contains("ball: Rigidbody.velocity refused"));
    rt.tick(0.02);
    EXPECT_EQ(rb->transform()->position(), Vector3::zero);
    EXPECT_EQ(rb->velocity(), Vector3::zero);
}

TEST_F(Bodies, BadSizesAndMassesGetTheNearestValidValueWithAWarning) {
    // Capturing starts before the shapes exist because box() and ball() already cause warnings
    // while they create the bad ones.
    LogCapture log;
    auto* flat = box("flat", {}, {2, 0, -1});
    auto* dot = ball("dot", {}, -1);
    auto* pill = object("pill", {})->AddComponent<CapsuleCollider>();
    pill->setRadius(1);
    pill->setHeight(1);
    auto* rb = body(flat);
    rb->setMass(0);
    rb->setDrag(-2);
    struct Case {
        const char* text;
    } warnings[] = {
        {"flat: BoxCollider size (2, 0, -1) is not valid; using (2, 0.001, 0.001)"},
        {"dot: SphereCollider radius -1 is not valid; using 0.001"},
        {"pill: CapsuleCollider height 1 (shorter than its diameter) is not valid; using 2"},
        {"flat: Rigidbody mass 0 is not valid; using 0.0001"},
        {"flat: Rigidbody drag -2 is not valid; using 0"},
    };
    for (auto& w : warnings) EXPECT_TRUE(log.contains(w.text)) << w.text;
    EXPECT_EQ(flat->size(), (Vector3{2, 0.001f, 0.001f}));
    EXPECT_EQ(dot->radius(), 0.001f);
    EXPECT_EQ(pill->height(), 2);
    EXPECT_EQ(rb->mass(), 0.0001f);
    // The dot and the pill sit at the same origin as the flat box, so these steps run a 0.0001 kg
    // body in overlap, which must not produce NaN or infinity.
    steps(5);  // and the world runs with them
    Vector3 p = rb->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
