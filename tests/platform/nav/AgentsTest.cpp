// Agents: planning, walking, stopping, moves by code, being off the mesh, keeping apart.
#include <cmath>

#include "NavTestSupport.h"

using namespace engine;
using namespace navtest;

namespace {

// SetDestination() only notes the target, and the tick plans the path and takes the first step.
// The test checks that step against the limits on its own, then follows the walk frame by frame
// and keeps the extremes.
TEST_F(WalledFloor, WalksRoundTheWallWithinItsSpeedAccelerationAndTurningRate) {
    NavMeshAgent* a = agent("walker", {-5, 0, 0});
    Transform* t = a->transform();
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    // Planned in the navigation phase of the frame: until then the path is pending.
    EXPECT_TRUE(a->pathPending());
    // Infinity stands for "not known yet", so code that waits for a small remaining distance does
    // not take a pending path for an arrival.
    EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);
    EXPECT_FALSE(a->hasPath());

    Quaternion before = t->rotation();
    rt.tick();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    NavMeshPath expected;
    // Planned from nextPosition() after the tick, as the agent has already taken a step and the
    // length from the starting point would be too long.
    NavMesh::CalculatePath(a->nextPosition(), {5, 0, 0}, NavMesh::AllAreas, expected);
    EXPECT_NEAR(a->remainingDistance(), pathLength(expected), 0.05f);
    float dt = float(rt.frameTime());
    EXPECT_LE(a->velocity().magnitude(), a->acceleration * dt + 1e-4f);
    EXPECT_LE(Quaternion::Angle(before, t->rotation()), a->angularSpeed * dt + 0.01f);

    float fastest = 0, sharpest = 0;
    Vector3 lastVelocity = a->velocity();
    bool arrived = runUntil(
        [&] {
            fastest = std::max(fastest, a->velocity().magnitude());
            // Change of velocity per second, which covers turning and braking as well as speeding
            // up.
            sharpest = std::max(sharpest, (a->velocity() - lastVelocity).magnitude() / dt);
            lastVelocity = a->velocity();
            EXPECT_FALSE(std::isnan(t->position().x));
            // The agent drops its path when it arrives, so this is the sign that the walk is over.
            return !a->hasPath();
        },
        15);
    ASSERT_TRUE(arrived);
    EXPECT_LT(Vector3::Distance(t->position(), {5, 0, 0}), 0.05f);
    EXPECT_LE(fastest, a->speed + 1e-3f);
    // Guards against passing the speed limit merely by crawling.
    EXPECT_GT(fastest, a->speed * 0.9f);
    EXPECT_LE(sharpest, a->acceleration * 1.3f) << "the last frame of braking may stop short";
    EXPECT_EQ(a->remainingDistance(), 0);
    EXPECT_EQ(a->destination(), Vector3(5, 0, 0)) << "reads as asked for, also after arriving";
    EXPECT_EQ(a->velocity(), Vector3::zero);
}

TEST_F(OpenFloor, StopsAtItsStoppingDistanceWithOrWithoutBraking) {
    for (bool braking : {true, false}) {
        NavMeshAgent* a = agent("walker", {-5, 0, 0});
        a->stoppingDistance = 2;
        a->autoBraking = braking;
        a->SetDestination({5, 0, 0});
        bool stopped = runUntil(
            [&] {
                // Velocity is also zero before the agent sets off, so a zero alone does not show
                // that it has stopped.
                return Time::frameCount > 5 && a->velocity().sqrMagnitude() == 0 && a->hasPath();
            },
            10);
        ASSERT_TRUE(stopped) << "braking " << braking;
        // Half a second more would show an agent that creeps on towards the target after its first
        // standstill.
        rt.runFor(0.5);
        EXPECT_NEAR(flatDistance(a->transform()->position(), {5, 0, 0}), 2, 0.05f) << braking;
        EXPECT_NEAR(a->remainingDistance(), 2, 0.05f) << braking;
        EXPECT_TRUE(a->hasPath()) << "within its stopping distance it keeps the path";
        // The next agent heads for the same spot, and one still standing there would make it steer
        // aside.
        DestroyImmediate(a->gameObject());
    }
}

// Stop() brings the agent to rest but keeps its path, so Resume() finishes the walk without a new
// SetDestination().
TEST_F(OpenFloor, StopBrakesOnThePathAndResumeGoesOn) {
    NavMeshAgent* a = agent("walker", {-8, 0, 0});
    a->SetDestination({8, 0, 0});
    rt.runFor(1);
    a->Stop();
    rt.runFor(2);
    EXPECT_EQ(a->velocity(), Vector3::zero);
    EXPECT_TRUE(a->hasPath());
    EXPECT_TRUE(a->isStopped());
    float x = a->transform()->position().x;
    // Still short of the middle of its way from -8 to 8, so there is a good part left for Resume()
    // to cover.
    EXPECT_LT(x, 0);
    a->Resume();
    EXPECT_TRUE(runUntil([&] { return !a->hasPath(); }, 10));
    EXPECT_NEAR(a->transform()->position().x, 8, 0.05f);
}

// While disabled, the agent neither writes the position nor forgets its destination. Once enabled,
// it starts from wherever the object has been put, here 2 above the floor and away from the old
// path.
TEST_F(WalledFloor, ADisabledAgentLeavesItsObjectToCodeAndGoesOnWhenEnabled) {
    NavMeshAgent* a = agent("walker", {-5, 0, 0});
    Transform* t = a->transform();
    a->SetDestination({5, 0, 0});
    rt.runFor(1);
    a->setEnabled(false);
    t->setPosition({-3, 2, -8});  // code moves it freely, off the ground even
    rt.runFor(1);
    EXPECT_EQ(t->position(), Vector3(-3, 2, -8));
    EXPECT_EQ(a->destination(), Vector3(5, 0, 0));

    a->setEnabled(true);
    // Both conditions are needed: while the new path is pending there is none to follow, and
    // !hasPath() alone would end the wait before the walk began.
    ASSERT_TRUE(runUntil([&] { return !a->hasPath() && !a->pathPending(); }, 15));
    EXPECT_LT(Vector3::Distance(t->position(), {5, 0, 0}), 0.05f);
}

// SetDestination() returns false here, yet the target is remembered: once the object is moved onto
// the mesh, the agent sets off for it without being asked again.
TEST_F(OpenFloor, AnAgentOffTheMeshWarnsOnceAndStaysPut) {
    LogCapture log;
    NavMeshAgent* a = agent("lost", {40, 0, 40});
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    rt.runFor(0.5);
    EXPECT_EQ(a->transform()->position(), Vector3(40, 0, 40));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);
    EXPECT_FALSE(a->isOnNavMesh());
    NavMeshPath path;
    EXPECT_FALSE(a->CalculatePath({0, 0, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    auto warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("lost: NavMeshAgent is not on the navigation mesh"),
              std::string::npos)
        << warnings[0];

    // Carried onto the mesh by code, it joins it and goes.
    a->transform()->setPosition({5, 0, 5});
    // Waits for a path to appear first, because the wait for arrival below would otherwise be met
    // at once by the agent having none.
    EXPECT_TRUE(runUntil([&] { return a->hasPath(); }, 0.2));
    EXPECT_TRUE(runUntil([&] { return !a->hasPath(); }, 10));
    EXPECT_LT(flatDistance(a->transform()->position(), {0, 0, 0}), 0.05f);
}

// The target lies where no path leads, so the agent walks to the reachable point closest to it,
// near x = -1.25, and drops the path as on a normal arrival.
TEST_F(NavTest, ADestinationOffTheMeshEndsAtTheNearestReachablePoint) {
    islands();
    NavMesh::Build();
    NavMeshAgent* a = agent("walker", {-8, 0, 0});
    a->SetDestination({6, 0, 0});
    rt.tick();
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(runUntil([&] { return !a->hasPath(); }, 15));
    EXPECT_NEAR(a->transform()->position().x, -1.25f, 0.15f);
    // The status outlasts the path, so code can still tell afterwards that the agent stopped short
    // of its real target.
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(WalledFloor, MoveSlidesAlongTheMeshAndWarpJumpsOntoIt) {
    NavMeshAgent* a = agent("walker", {-3, 0, 0});
    rt.tick();
    // The full step would end at x = 2, beyond the wall. The move is cut short at about -0.5 and
    // still counts as done.
    EXPECT_TRUE(a->Move({5, 0, 0}));  // into the wall
    EXPECT_LT(a->transform()->position().x, -0.4f);
    EXPECT_GT(a->transform()->position().x, -0.6f);

    // Gives the agent a path, so that there is something for the warp to drop.
    a->SetDestination({-3, 0, -8});
    rt.tick();
    EXPECT_TRUE(a->Warp({6, 1.5f, 6}));  // lands on the floor below
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {6, 0, 6}), 0.05f);
    EXPECT_FALSE(a->hasPath()) << "a warp drops the path";
    EXPECT_FALSE(a->Warp({40, 0, 40})) << "nowhere near the mesh";

    LogCapture log;
    // A disabled agent refuses Move() each time but warns only for the first.
    a->setEnabled(false);
    EXPECT_FALSE(a->Move({1, 0, 0}));
    EXPECT_FALSE(a->Move({1, 0, 0}));
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "warned once";
    EXPECT_TRUE(log.contains("NavMeshAgent.Move is ignored: the agent is disabled"));
}

// A path that is already planned needs no tick: it is in force as soon as SetPath() returns, and
// its last corner becomes the destination. A path without a result is refused.
TEST_F(WalledFloor, SetPathFollowsAPlannedPathAtOnce) {
    NavMeshAgent* a = agent("walker", {-5, 0, 0});
    rt.tick();
    NavMeshPath path;
    ASSERT_TRUE(a->CalculatePath({5, 0, 3}, path));
    EXPECT_FALSE(a->hasPath()) << "calculating does not change the agent's own path";
    ASSERT_TRUE(a->SetPath(path));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_NEAR(a->remainingDistance(), pathLength(path), 0.01f);
    EXPECT_EQ(a->destination(), path.corners().back());
    ASSERT_TRUE(runUntil([&] { return !a->hasPath(); }, 15));
    EXPECT_LT(flatDistance(a->transform()->position(), {5, 0, 3}), 0.05f);

    NavMeshPath none;
    EXPECT_FALSE(a->SetPath(none));
}

TEST_F(OpenFloor, BadSettingsAndTargetsAreRefusedWithAWarning) {
    LogCapture log;
    GameObject* go = GameObject::Create("odd");
    go->transform()->setPosition({-5, 0, 0});
    // Kept inactive while the fields are set, because Awake would otherwise run inside
    // AddComponent() and check the defaults instead.
    go->SetActive(false);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = -2;
    a->radius = 0;
    a->acceleration = Mathf::Infinity;
    go->SetActive(true);  // Awake checks the settings
    EXPECT_TRUE(log.contains("odd: NavMeshAgent speed -2 is not valid; using 0"));
    EXPECT_TRUE(log.contains("odd: NavMeshAgent radius 0 is not valid; using 0.5"));
    EXPECT_TRUE(log.contains("odd: NavMeshAgent acceleration inf is not valid; using 0"));
    EXPECT_EQ(a->speed, 0);

    // Awake set both to 0, which would keep the agent from moving for the rest of the test.
    a->speed = 3;
    a->acceleration = 8;
    EXPECT_FALSE(a->SetDestination({std::nanf(""), 0, 0}));
    EXPECT_TRUE(log.contains("odd: NavMeshAgent.SetDestination: (nan, 0, 0) is not a point"));
    a->SetDestination({5, 0, 0});
    // Awake does not run again, so this value has to be caught while moving. The destination
    // survives, and a valid speed is enough to set the agent going.
    a->speed = std::nanf("");  // set by code later: the agent stands rather than go wild
    rt.runFor(0.5);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {-5, 0, 0}), 1e-4f);
    a->speed = 3;
    EXPECT_TRUE(runUntil([&] { return !a->hasPath(); }, 10));
}

// Eight agents start evenly spaced on a circle of radius 6, and their straight lines all cross in
// the centre, which is the hardest case for keeping apart.
TEST_F(OpenFloor, AgentsCrossingEachOtherKeepApartAndAllArrive) {
    constexpr int kCount = 8;
    constexpr float kRadius = 0.4f;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < kCount; ++i) {
        float a = 2 * Mathf::PI * float(i) / kCount;
        Vector3 at{6 * std::cos(a), 0, 6 * std::sin(a)};
        NavMeshAgent* ag = agent("a" + std::to_string(i), at);
        ag->radius = kRadius;
        agents.push_back(ag);
        goals.push_back(-at);  // the opposite side: everyone meets in the middle
    }
    rt.tick();
    for (int i = 0; i < kCount; ++i) agents[size_t(i)]->SetDestination(goals[size_t(i)]);
    // Larger than any distance that can occur here, so the first pair measured replaces it.
    float closest = 100;
    bool done = runUntil(
        [&] {
            bool all = true;
            for (int i = 0; i < kCount; ++i) {
                Vector3 p = agents[size_t(i)]->transform()->position();
                for (int j = i + 1; j < kCount; ++j)
                    closest = std::min(closest,
                                       flatDistance(p, agents[size_t(j)]->transform()->position()));
                // No early exit when one agent is still on its way, since each pair has to be
                // measured in every frame.
                all = all && flatDistance(p, goals[size_t(i)]) < 0.3f;
            }
            return all;
        },
        30);
    EXPECT_TRUE(done);
    // Bodies touch at 0.8 between centres; the limit of 0.48 allows some overlap in the crush but
    // not walking through each other.
    EXPECT_GT(closest, kRadius * 2 * 0.6f) << "they steer round and push apart";
}

}  // namespace
