// The player's capsule: stops at walls and slides along them, climbs low steps and gentle
// slopes, knows when it stands, fires triggers, refuses bad motion.
#include "PhysicsTestSupport.h"

using namespace engine;
using namespace phystest;

namespace {

class Controller : public PhysicsTest {
protected:
    Controller() {
        box("floor", {0, -0.5f, 0}, {40, 1, 40})->gameObject()->setStatic(true);
        GameObject* go = object("player", {0, 0.1f, 0});
        cc = go->AddComponent<CharacterController>();
        cc->setCenter({0, 1, 0});  // feet at the object's origin
        rt.tick(0.02);
    }
    // Walks at `velocity` m/s for `seconds`, one SimpleMove per frame.
    void walk(Vector3 velocity, float seconds) {
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) {
            rt.tick(0.02);
            cc->SimpleMove(velocity);
        }
    }
    Vector3 feet() const { return cc->transform()->position(); }
    // A ramp rising along +z from z = 1 at `degrees`, 10 m long.
    void ramp(float degrees) {
        float a = degrees * Mathf::Deg2Rad;
        auto* r = box("ramp", {0, 5 * std::sin(a), 1 + 5 * std::cos(a)}, {6, 0.2f, 10});
        r->transform()->setRotation(Quaternion::Euler(-degrees, 0, 0));
        r->gameObject()->setStatic(true);
    }
    CharacterController* cc = nullptr;
};

}  // namespace

TEST_F(Controller, StandsOnTheFloorWithTheSkinGap) {
    walk(Vector3::zero, 0.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, cc->skinWidth(), 0.01f);
    cc->transform()->setPosition({0, 1, 0});
    rt.tick(0.02);
    cc->SimpleMove(Vector3::zero);
    EXPECT_FALSE(cc->isGrounded());  // in the air
    walk(Vector3::zero, 1);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, cc->skinWidth(), 0.01f);
}

TEST_F(Controller, StopsAtWallsAndSlidesAlongThem) {
    box("wall", {0, 1.5f, 3}, {10, 3, 1})->gameObject()->setStatic(true);  // face at z 2.5
    walk({0, 0, 3}, 2);
    EXPECT_NEAR(feet().z, 2.5f - 0.5f - cc->skinWidth(), 0.01f);
    EXPECT_TRUE(any(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    float z = feet().z;
    walk({2, 0, 2}, 1);  // into the wall at 45 degrees: only the sideways part remains
    EXPECT_NEAR(feet().z, z, 0.01f);
    EXPECT_NEAR(feet().x, 2, 0.05f);
    EXPECT_NEAR(cc->velocity().z, 0, 0.05f);
}

struct StepCase {
    float height;  // of the step [m]
    bool climbs;
};

TEST_F(Controller, ClimbsStepsUpToTheStepOffset) {
    const StepCase cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}};
    float x = -12;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.height);
        box("step", {x, c.height / 2, 4}, {2, c.height, 4})->gameObject()->setStatic(true);
        cc->transform()->setPosition({x, 0.1f, 0});
        walk({0, 0, 2}, 3);
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.height + cc->skinWidth(), 0.02f);
            EXPECT_GT(feet().z, 3);
        } else {
            EXPECT_LT(feet().y, 0.1f);
            // Held at the step's edge (z 2) by the rounded bottom of the capsule.
            EXPECT_GT(feet().z, 1.3f);
            EXPECT_LT(feet().z, 1.5f);
        }
        x += 8;
    }
}

TEST_F(Controller, WalksUpGentleSlopesButNotSteepOnes) {
    ramp(30);
    walk({0, 0, 2}, 3);
    EXPECT_GT(feet().y, 1.5f);  // climbed about 5 m along the ramp
    EXPECT_TRUE(cc->isGrounded());

    cc->transform()->setPosition({0, 0.1f, -1});
    GameObject::Find("ramp")->SetActive(false);
    ramp(60);
    walk({0, 0, 2}, 3);
    EXPECT_LT(feet().y, 0.5f);
    EXPECT_LT(feet().z, 1.5f);
}

TEST_F(Controller, IsBlockedByKinematicBodiesAndFiresTriggers) {
    auto* door = box("door", {0, 1.5f, 3}, {4, 3, 0.2f});
    body(door)->setIsKinematic(true);
    probe(box("zone", {0, 1, 1.5f}, {4, 2, 1}, true));
    walk({0, 0, 2}, 2);
    EXPECT_NEAR(feet().z, 2.9f - 0.5f - cc->skinWidth(), 0.02f);
    Strings j = take();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), "zone.enter:player");
    walk({0, 0, -2}, 2);
    j = take();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.back(), "zone.exit:player");
}

// Its triggers are bodies of their own, so such a rigid body has no solid shape at all.
TEST_F(Controller, AKinematicBodyCarryingOnlyATriggerSlidesThroughIt) {
    BoxCollider* zone = probe(box("zone", {6, 1, 0}, {2, 2, 2}, true));
    body(zone)->setIsKinematic(true);
    walk(Vector3::zero, 0.1f);
    zone->transform()->setPosition({0, 1, 0});
    walk({0, 0, 1}, 0.5f);
    EXPECT_NEAR(feet().x, 0, 1e-4) << "a trigger does not shove the player";
    EXPECT_NEAR(feet().z, 0.5f, 0.03f);
    Strings j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "zone.enter:player"), j.end());
    std::vector<Collider*> touching = Physics::OverlapSphere({0, 1, 0.9f}, 0.1f);
    EXPECT_NE(std::find(touching.begin(), touching.end(), zone), touching.end());
}

TEST_F(Controller, RigidBodiesBumpIntoIt) {
    walk(Vector3::zero, 0.2f);
    auto* rb = body(ball("rock", {0, 1, -4}, 0.3f));
    rb->setVelocity({0, 0, 4});
    walk(Vector3::zero, 2);
    EXPECT_LT(rb->transform()->position().z, -0.7f);  // stopped at the capsule, not through it
    EXPECT_NEAR(feet().z, 0, 1e-4);                   // and the player did not move
}

TEST_F(Controller, RefusesMotionThatIsNotFinite) {
    LogCapture log;
    Vector3 before = feet();
    cc->Move({NAN, 0, 0});
    EXPECT_EQ(feet(), before);
    EXPECT_TRUE(log.contains("player: CharacterController.Move refused"));
    cc->Move({0.0005f, 0, 0});  // below minMoveDistance
    EXPECT_EQ(feet(), before);
}
