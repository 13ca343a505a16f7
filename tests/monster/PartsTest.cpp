// The monster's parts on their own, in small worlds built in code: health, the waypoint orders,
// the sensors' edge cases, the trigger volumes and the animation feed.
#include <gtest/gtest.h>

#include "monster/AudioSensor.h"
#include "monster/DamageTriggers.h"
#include "monster/Destructable.h"
#include "monster/ForwardTriggers.h"
#include "monster/MonsterAI.h"
#include "monster/MonsterAnimatorController.h"
#include "monster/MonstrDead.h"
#include "monster/SwitchTriggers.h"
#include "monster/TouchSensor.h"
#include "monster/VisualSensor.h"
#include "monster/Waypoint.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

// Builds small worlds in code and checks single monster parts by driving them and counting the
// callbacks they raise. Each test gets a fresh Runtime, fills it with objects, runs frames and
// then reads the parts' state. Waypoints are kept in a static registry that the whole process
// shares, so TearDown drops it; otherwise markers from one test would change the counts and orders
// in the next. Sensor and trigger tests add a volume at the origin and bodies that are moved by
// setting their position, and must run frames after a move before its effect can be read.
class Parts : public ::testing::Test {
protected:
    Runtime rt;
    void TearDown() override { AI::Waypoint::Drop(); }
    GameObject* at(const char* name, Vector3 p) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(p);
        return go;
    }
};

TEST_F(Parts, HealthBreaksOnceRespawnsAndStaysDeadForTheRegenerator) {
    auto* go = GameObject::Create("Crate");
    auto* d = go->AddComponent<Decorations::Destructable>();
    d->maxHealth = 200;
    int hurt = 0, broken = 0, back = 0;
    d->onDamage.code.add([&](float, Vector3) { ++hurt; });
    d->onDestroyed.code.add([&](float, Vector3) { ++broken; });
    d->onRespawn.AddListener([&] { ++back; });
    // 50 of 200 is a quarter, so the percentage falls to 75 while the amount reads 150; the two
    // scales differ because maxHealth isn't 100.
    d->GetDamage(50, {});
    EXPECT_EQ(d->currentHealthPercent, 75);
    EXPECT_EQ(d->HealthAmount(), 150);
    // Setting more than the maximum is clamped: 500 of 200 reads as 100 percent, and it doesn't
    // count as a respawn, since back is still only 1 at the end.
    d->setHealthAmount(500);
    EXPECT_EQ(d->currentHealthPercent, 100);
    // This leaves 0.01 of 200, and such a remainder must already count as destroyed. The hit
    // raises both events, so hurt ends at 2 and broken at 1.
    d->GetDamage(199.99f, {});
    d->GetDamage(5, {});  // already destroyed: ignored
    EXPECT_TRUE(d->IsDestroyed());
    EXPECT_EQ(hurt, 2);
    EXPECT_EQ(broken, 1);
    auto* regen = go->AddComponent<Decorations::Regenerator>();
    regen->amount = 50;
    // Health is put at exactly 0 so that anything the regenerator added during the second would
    // show.
    d->setHealthAmount(0);
    rt.runFor(1);
    EXPECT_EQ(d->HealthAmount(), 0) << "the dead stay dead";
    d->Restore();
    EXPECT_EQ(d->currentHealthPercent, 100);
    EXPECT_EQ(back, 1);
}

TEST_F(Parts, WaypointOrdersAndTheRegistryBounds) {
    // Each marker's x is its index, which lets the orders below be compared as plain numbers.
    for (int i = 0; i < 3; ++i) at("W", {float(i), 0, 0})->AddComponent<AI::Waypoint>();
    EXPECT_EQ(AI::Waypoint::WaypointsCount(), 3);
    EXPECT_EQ(AI::Waypoint::GetWaypoint(-1), nullptr);
    EXPECT_EQ(AI::Waypoint::GetWaypoint(3), nullptr);
    struct Case {
        AI::WaypointMovementType type;
        std::vector<int> order;
    };
    // Both orders begin at 1 because the first call already moves on from waypoint 0. Circular
    // wraps from 2 to 0; PingPong turns round at the ends without giving an end twice in a row.
    const Case cases[] = {{AI::WaypointMovementType::Circular, {1, 2, 0, 1}},
                          {AI::WaypointMovementType::PingPong, {1, 2, 1, 0, 1, 2, 1, 0}}};
    for (const Case& c : cases) {
        // A new brain for each case starts from a clean patrol position, so the second order
        // doesn't depend on where the first stopped.
        auto* brain = GameObject::Create("Monster")->AddComponent<AI::MonsterAI>();
        brain->movementType = c.type;
        std::vector<int> got;
        for (size_t i = 0; i < c.order.size(); ++i) {
            // A null result is recorded as -1, which is in neither order, so it shows up as a
            // mismatch instead of a crash.
            AI::Waypoint* w = brain->GetNextWaypoint(false);
            got.push_back(w ? int(w->transform()->position().x) : -1);
        }
        EXPECT_EQ(got, c.order) << int(c.type);
    }
    Destroy(AI::Waypoint::GetWaypoint(0)->gameObject());
    // The count is read only after a frame, so the marker need not leave the registry within the
    // Destroy call itself.
    rt.tick();
    EXPECT_EQ(AI::Waypoint::WaypointsCount(), 2) << "a destroyed marker drops out";
}

TEST_F(Parts, PingPongOverOneWaypointGivesNoneAndAMonsterWithoutAnAgentStandsStill) {
    auto* w = at("W", {0, 0, 0})->AddComponent<AI::Waypoint>();
    // Capturing starts before the brain is added, so an error logged while adding it is counted
    // too.
    LogCapture log;
    auto* brain = at("Monster", {0, 0, 0})->AddComponent<AI::MonsterAI>();
    brain->movementType = AI::WaypointMovementType::PingPong;
    brain->localWaypoints = {w};
    // With a single point there is nowhere to bounce to: two calls give null while the direction
    // turns, and the third gives the point again. Callers must therefore accept null as "wait",
    // not as the end of the patrol.
    EXPECT_EQ(brain->GetNextWaypoint(false), nullptr);
    EXPECT_EQ(brain->GetNextWaypoint(false), nullptr);
    EXPECT_EQ(brain->GetNextWaypoint(false), w) << "the patrol that waited finds one later";
    // The missing agent is reported once, not once per call, and before any frame has run.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("Monster: MonsterAI has no NavMeshAgent"));
    rt.runFor(1);
    EXPECT_EQ(brain->transform()->position(), Vector3::zero);
}

// A sensor volume at the origin and a provider body that walks in and out of it.
class SensorWorld : public Parts {
protected:
    template <class S>
    S* sensor() {
        GameObject* go = GameObject::Create("Sensor");
        auto* box = go->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        // Centred on the origin, the box reaches 10 along x and z and 2 along y. Bodies at z = 6
        // are inside and those sent to z = 40 are well outside.
        box->setSize({20, 4, 20});
        return go->AddComponent<S>();
    }
    GameObject* body(const char* name, Vector3 p) {
        GameObject* go = at(name, p);
        go->AddComponent<SphereCollider>()->setRadius(0.3f);
        auto* rb = go->AddComponent<Rigidbody>();
        // Kinematic bodies aren't moved by gravity or contacts, so they stay where the test puts
        // them, even when several overlap.
        rb->setIsKinematic(true);
        return go;
    }
    // 0.05 s is three frames at 60 per second, enough for the volumes to notice a move.
    void step() { rt.runFor(0.05); }
};

TEST_F(SensorWorld, TwoPointsOneHiddenAreSeenOnceAndLosingBothOrLeavingIsOneInvisible) {
    auto* eyes = sensor<Sensors::VisualSensor>();
    auto wall = at("Wall", {0, 0, 3});
    // The wall covers y from -1 to 1 at z = 3. The line from the origin to (0, 0, 6) crosses it at
    // y = 0 and is blocked; the line to (0, 3, 6) passes at about y = 1.5, over the top.
    wall->AddComponent<BoxCollider>()->setSize({4, 2, 0.2f});  // hides the low point only
    GameObject* target = body("Target", {0, 0, 6});
    auto* p = target->AddComponent<Sensors::VisualSensorDataProvider>();
    p->visibilityPoints = {{0, 0, 0}, {0, 3, 0}};
    int seen = 0, lost = 0;
    eyes->onBecomeVisible.code.add([&](Sensors::VisualSensorDataProvider*) { ++seen; });
    eyes->onBecomeInvisible.code.add([&](Sensors::VisualSensorDataProvider*) { ++lost; });
    step();
    EXPECT_EQ(eyes->VisibleCount(), 1);
    // One provider fills one slot however many of its points are seen, so index 1 is past the end
    // and gives null.
    EXPECT_EQ(eyes->GetVisible(1), nullptr);
    p->visibilityPoints = {{0, 0, 0}};  // now both ways are behind the wall
    step();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(lost, 1);
    // Showing the high point again makes the target visible a second time, so the move that
    // follows tests leaving while seen.
    p->visibilityPoints = {{0, 3, 0}};
    step();
    target->transform()->setPosition({0, 0, 40});  // leaves the volume while seen
    step();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(lost, 2);
    EXPECT_TRUE(eyes->dataProviders.empty());
}

// Equally loud at any distance, so being heard depends only on the sensor's turn order and pause.
class Voice : public Sensors::AudioSensorDataProvider {
public:
    float GetVolume(Vector3) const override { return 20; }
    ENGINE_REFLECT(Voice, BASE(Sensors::AudioSensorDataProvider))
};

TEST_F(SensorWorld, ThreeProvidersAreHeardOnePerFrameThenItPauses) {
    auto* ears = sensor<Sensors::AudioSensor>();
    for (const char* n : {"A", "B", "C"}) body(n, {1, 0, 1})->AddComponent<Voice>();
    std::vector<int> frames;
    ears->onDetected.code.add(
        [&](Sensors::AudioSensorDataProvider*) { frames.push_back(Time::frameCount); });
    rt.runFor(1);
    // Six detections mean that two whole rounds fitted into the second, and the check guards the
    // indexing below. A round takes 21 frames, so 60 frames leave room to spare.
    ASSERT_GE(frames.size(), 6u);
    EXPECT_EQ(frames[1] - frames[0], 1);
    EXPECT_EQ(frames[2] - frames[1], 1);
    // A round: three frames, then the 0.3 s pause (18 frames) before the next.
    EXPECT_EQ(frames[3] - frames[0], 3 + 18);
}

TEST_F(SensorWorld, ATouchThatEntersTwiceStartsOnce) {
    auto* touch = sensor<Sensors::TouchSensor>();
    GameObject* hand = body("Hand", {0, 0, 1});
    hand->AddComponent<SphereCollider>();  // a second collider of the same provider enters too
    hand->AddComponent<Sensors::TouchSensorDataProvider>();
    int starts = 0, ends = 0;
    touch->onTouchStart.code.add([&](Sensors::TouchSensorDataProvider*) { ++starts; });
    touch->onTouchEnd.code.add([&](Sensors::TouchSensorDataProvider*) { ++ends; });
    step();
    EXPECT_EQ(starts, 1);
    hand->transform()->setPosition({0, 0, 40});
    // Both colliders leave in this step, yet the touch ends once, just as it started once.
    step();
    EXPECT_EQ(ends, 1);
}

TEST_F(SensorWorld, SwitchTriggerFiresOnceForItsTagAndMonstrDeadOnlyOnce) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->SetActive(false);
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto* sw = zone->AddComponent<TriggerMonstr>();
    sw->objectsToSet = {lamp};
    auto* dead = zone->AddComponent<MonstrDead>();
    GameObject* doom = GameObject::Create("Doom");
    doom->SetActive(false);
    dead->onl = doom;
    // The player starts outside the zone, so the move to the origin is a real entry that the tag
    // check has to reject.
    GameObject* player = body("Player", {0, 0, 5});
    player->setTag("Player");
    step();
    player->transform()->setPosition({0, 0, 0});
    step();
    EXPECT_FALSE(lamp->activeSelf()) << "the player walking through does nothing";
    GameObject* monster = body("Monster", {0, 0, 0});
    // The tag is spelled "Monstr", without the e, and must match that text exactly.
    monster->setTag("Monstr");
    step();
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(doom->activeSelf());
    EXPECT_TRUE(dead->triggerEnter);
    EXPECT_EQ(GameObject::Find("Zone"), nullptr) << "both destroy their volume";
}

TEST_F(Parts, APausedGameSendsNoSpeedToTheAnimation) {
    AnimatorController machine;
    machine.AddParameter("Velocity", AnimatorControllerParameterType::Float);
    machine.AddState("Move");
    GameObject* go = GameObject::Create("Monster");
    auto* animator = go->AddComponent<Animator>();
    animator->runtimeAnimatorController = &machine;
    auto* feed = go->AddComponent<MonsterAnimatorController>();
    // The feed is never handed an animator; this frame lets it find the one on its own object.
    rt.tick();
    EXPECT_EQ(feed->animator.get(), animator);
    // The metre is covered while time stands still. The paused frame must neither send a speed nor
    // take the new position as its starting point, or the move would be lost when time resumes.
    go->transform()->setPosition({1, 0, 0});
    Time::timeScale = 0;
    rt.tick();
    EXPECT_EQ(animator->GetFloat("Velocity"), 0);
    Time::timeScale = 1;
    rt.tick();
    EXPECT_GT(animator->GetFloat("Velocity"), 1) << "the metre counts once the game runs";
}

TEST_F(SensorWorld, ADamageVolumeHurtsEveryStepAndAnyLeavingColliderEndsTheDistortion) {
    GameObject* camera = GameObject::Create("Camera");
    auto* drunk = camera->AddComponent<DrunkVisionEffect>();
    // The effect and the heart start switched off, so finding them on later proves that the volume
    // did it.
    drunk->setEnabled(false);
    GameObject* heart = GameObject::Create("Heart");
    heart->SetActive(false);
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto* pain = zone->AddComponent<Trigger_Damage1>();
    pain->PlayerCamera = camera;
    pain->Serdce = heart;
    pain->VaryDamage = false;
    GameObject* player = body("Player", {0, 0, 0});
    player->setTag("Player");
    auto* health = player->AddComponent<PlayerDamageHandler>();
    // The crate shares the volume with the player from the start, so it can leave later while the
    // player stays.
    GameObject* crate = body("Crate", {0, 0, 0});
    step();
    EXPECT_TRUE(drunk->enabled());
    EXPECT_TRUE(heart->activeSelf());
    EXPECT_LT(health->health, 100 - 0.01f) << "hurt on entering and on every step inside";
    crate->transform()->setPosition({0, 0, 40});
    step();
    EXPECT_FALSE(drunk->enabled()) << "any collider leaving ends it, the player still inside";
    EXPECT_FALSE(heart->activeSelf());
}

TEST_F(SensorWorld, AForwardingTriggerHandsTheColliderToItsListenersOfItsTagOnly) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto* relay = zone->AddComponent<Utility::PlayerTrigger>();
    std::vector<std::string> entered;
    relay->onEnter.code.add([&](Collider* c) { entered.push_back(c->gameObject()->name()); });
    body("Crate", {0, 0, 0});
    body("Player", {0, 0, 0})->setTag("Player");
    step();
    // Comparing the whole list checks two things: the untagged crate was left out, and the player
    // was passed on just once.
    EXPECT_EQ(entered, std::vector<std::string>{"Player"});
}

TEST_F(Parts, ValidationNamesAWaypointOffTheNavigationMesh) {
    at("Adrift", {30, 0, 0})->AddComponent<AI::Waypoint>();  // nothing to walk on at all
    std::vector<std::string> warnings;
    // The path given here is used as the prefix of the warning; no such file is read by the test.
    NavMesh::checkScene({rt.objects().begin(), rt.objects().end()}, "scenes/room.json", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 is a starts-with test, so the rest of the wording may change freely.
    EXPECT_EQ(warnings[0].rfind("scenes/room.json: Adrift: Waypoint stands off the navigation", 0),
              0u)
        << warnings[0];
}

}  // namespace
