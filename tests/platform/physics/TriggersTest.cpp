// Trigger volumes: enter, stay every step, exit; what counts as a pair; leaving by being
// switched off; several colliders and several volumes.
#include "PhysicsTestSupport.h"

using namespace engine;
using namespace phystest;

namespace {

// The journal of one object, with runs of stays folded: "stay:ball x19".
Strings summary(const Strings& journal, const std::string& who) {
    Strings out;
    int run = 0;
    std::string last;
    auto flush = [&] {
        if (run) out.push_back(last + " x" + std::to_string(run));
        run = 0;
    };
    for (const std::string& line : journal) {
        if (line.rfind(who + ".", 0) != 0) continue;
        std::string what = line.substr(who.size() + 1);
        if (what.rfind("stay:", 0) == 0) {
            if (what != last) flush();
            last = what;
            ++run;
            continue;
        }
        flush();
        last.clear();
        out.push_back(what);
    }
    flush();
    return out;
}

class Triggers : public PhysicsTest {};

class OffOnEntry : public Behaviour {
public:
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
    ENGINE_REFLECT(OffOnEntry)
};

}  // namespace

TEST_F(Triggers, ABodyPassingThroughGetsEnterStaysAndExitOnBothSides) {
    probe(box("zone", {0, 0, 3}, Vector3::one, true));  // z 2.5..3.5
    auto* rb = body(probe(ball("ball", {0, 0, 0.05f})));
    rb->setVelocity({0, 0, 5});  // 0.1 m per step
    steps(50);
    // Touching while the centre is within 1 m of z 3: after steps 20..39, seen a step later.
    EXPECT_EQ(summary(Probe::journal, "zone"),
              (Strings{"enter:ball", "stay:ball x19", "exit:ball"}));
    EXPECT_EQ(summary(Probe::journal, "ball"),
              (Strings{"enter:zone", "stay:zone x19", "exit:zone"}));
}

TEST_F(Triggers, NeedARigidBodyOrAControllerOnOneSide) {
    probe(box("zone", {0, 0, 0}, {2, 2, 2}, true));
    auto* plain = probe(box("plain", {0, 0, 5}));           // moved by code, no body
    probe(box("still", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}));  // static geometry inside
    steps(2);
    plain->transform()->setPosition({0, 0, 0.5f});
    steps(3);
    EXPECT_TRUE(take().empty());
    auto* kin = body(plain);
    kin->setIsKinematic(true);
    steps(2);
    EXPECT_EQ(summary(take(), "zone"), (Strings{"enter:plain", "stay:plain x1"}));
}

TEST_F(Triggers, SwitchingAVolumeOffInsideGivesTheOtherSideItsExit) {
    auto* zone = probe(box("zone", {}, {2, 2, 2}, true));
    body(probe(ball("ball", {})));
    steps(3);
    EXPECT_EQ(summary(take(), "ball"), (Strings{"enter:zone", "stay:zone x1"}));

    zone->gameObject()->SetActive(false);  // at once, outside the step
    EXPECT_EQ(take(), (Strings{"ball.exit:zone"}));
    steps(3);
    EXPECT_TRUE(take().empty());

    zone->gameObject()->SetActive(true);
    steps(2);
    EXPECT_EQ(summary(take(), "ball"), (Strings{"enter:zone", "stay:zone x1"}));

    setColliderEnabled(Ref<GameObject>(zone->gameObject()), false);  // only the collider
    EXPECT_EQ(take(), (Strings{"ball.exit:zone"}));  // the zone's own probe hears nothing
    setColliderEnabled(Ref<GameObject>(zone->gameObject()), true);
    steps(2);
    take();

    Destroy(zone->gameObject());  // takes effect at the end of the frame
    rt.tick(0.02);
    Strings after = take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "ball.exit:zone");
}

TEST_F(Triggers, AVolumeThatSwitchesItselfOffOnEntryStillSendsEnterThenExit) {
    auto* zone = box("zone", {}, {2, 2, 2}, true);
    zone->gameObject()->AddComponent<OffOnEntry>();
    auto* rb = body(probe(ball("ball", {0, 0, 5})));
    steps(1);
    rb->MovePosition({0, 0, 0});
    steps(4);
    EXPECT_EQ(take(), (Strings{"ball.enter:zone", "ball.exit:zone"}));
    EXPECT_FALSE(zone->gameObject()->activeSelf());
}

TEST_F(Triggers, OneBodyInTwoVolumesHasTwoPairs) {
    probe(box("left", {-0.5f, 0, 0}, {2, 2, 2}, true));
    probe(box("right", {0.5f, 0, 0}, {2, 2, 2}, true));
    auto* rb = body(probe(ball("ball", {})));
    steps(3);  // the first frame has no time, so no step
    EXPECT_EQ(summary(take(), "ball"),
              (Strings{"enter:left", "enter:right", "stay:left x1", "stay:right x1"}));
    rb->MovePosition({-2, 0, 0});  // still in left (x -1.5..0.5 grown by the radius)
    steps(3);
    EXPECT_EQ(summary(take(), "ball"), (Strings{"exit:right", "stay:left x3"}));
}

// A body with two colliders: each collider pair is its own pair, with its own enter and exit,
// and no pair ever enters twice while it stays inside.
TEST_F(Triggers, EachColliderPairEntersOnceAndLeavesOnce) {
    probe(box("zone", {}, {4, 2, 2}, true));  // x -2..2
    GameObject* rig = object("rig", {});
    auto* rb = rig->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rig->AddComponent<Probe>();
    object("leftPart", {-1, 0, 0}, rig)->AddComponent<SphereCollider>()->setRadius(0.25f);
    object("rightPart", {1, 0, 0}, rig)->AddComponent<SphereCollider>()->setRadius(0.25f);
    steps(6);
    EXPECT_EQ(summary(Probe::journal, "zone"),
              (Strings{"enter:leftPart", "enter:rightPart", "stay:leftPart x1", "stay:rightPart x1",
                       "stay:leftPart x1", "stay:rightPart x1", "stay:leftPart x1",
                       "stay:rightPart x1", "stay:leftPart x1", "stay:rightPart x1"}));
    // The body hears both pairs, naming the zone each time.
    EXPECT_EQ(std::count(Probe::journal.begin(), Probe::journal.end(), "rig.enter:zone"), 2);
    take();
    rb->MovePosition({2.5f, 0, 0});  // the right part leaves, the left one stays
    steps(3);
    Strings s = take();
    EXPECT_EQ(std::count(s.begin(), s.end(), "zone.exit:rightPart"), 1);
    EXPECT_EQ(std::count(s.begin(), s.end(), "zone.exit:leftPart"), 0);
    EXPECT_EQ(std::count(s.begin(), s.end(), "zone.enter:leftPart"), 0);
}

TEST_F(Triggers, DisabledBehavioursAndIgnoredPairsHearNothing) {
    auto* zone = probe(box("zone", {}, {2, 2, 2}, true));
    auto* ballC = probe(ball("ball", {}));
    body(ballC);
    zone->gameObject()->GetComponent<Probe>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(summary(take(), "zone"), Strings{});
    Physics::IgnoreCollision(zone, ballC);
    EXPECT_TRUE(Physics::GetIgnoreCollision(ballC, zone));
    steps(3);
    EXPECT_EQ(take(), (Strings{"ball.exit:zone"}));
    Physics::IgnoreCollision(zone, ballC, false);
    steps(1);
    EXPECT_EQ(take(), (Strings{"ball.enter:zone"}));
}
