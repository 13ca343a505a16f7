// Off-mesh links: joining islands, being on a link, completing it, area masks and costs.
#include <functional>

#include "NavTestSupport.h"

using namespace engine;
using namespace navtest;

namespace {

// Tests off-mesh links on two islands with a gap that only a link can bridge. Path queries show by
// their status whether a link joins the islands for a given direction and area mask, and ticking
// the runtime shows agents crossing by hand or by themselves. The remaining tests weigh a jump's
// cost against a detour and feed Build links it has to leave out. A link is placed or altered
// before the Build that is meant to see it.
constexpr int kNoJump = ~(1 << 2);  // every area but Jump

// Two islands and, once built with link(), a jump from the west one to the east one.
class Islands : public NavTest {
protected:
    Islands() { islands(); }
    // Adds the link with its default settings and builds at once. A test that needs a changed link
    // calls link() itself, so that the change comes before Build.
    OffMeshLink* jump() {
        OffMeshLink* l = link(kFrom, kTo);
        NavMesh::Build();
        return l;
    }
    // The islands end at x = -1 and x = 1, so both link ends stand half a metre in from the gap,
    // further than the 0.25 agent radius that the mesh keeps from edges.
    static constexpr Vector3 kFrom{-1.5f, 0, 0}, kTo{1.5f, 0, 0}, kGoal{8, 0, 0};
};

TEST_F(Islands, OnlyTheLinkJoinsTheIslands) {
    NavMesh::Build();
    NavMeshPath path;
    NavMesh::CalculatePath({-8, 0, 0}, kGoal, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);

    jump();
    EXPECT_EQ(NavMesh::stats().offMeshLinks, 1);
    NavMesh::CalculatePath({-8, 0, 0}, kGoal, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // The mask clears bit 2, the Jump area a link has by default, so the same query falls back to
    // a partial path on an unchanged mesh.
    NavMesh::CalculatePath({-8, 0, 0}, kGoal, kNoJump, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial) << "the link is a Jump";
    NavMesh::CalculatePath({8, 0, 0}, {-8, 0, 0}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << "links go both ways by default";
}

TEST_F(Islands, AOneWayLinkCannotBeTakenBackwards) {
    link(kFrom, kTo)->biDirectional = false;
    NavMesh::Build();
    NavMeshPath path;
    NavMesh::CalculatePath({-8, 0, 0}, kGoal, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    NavMesh::CalculatePath(kGoal, {-8, 0, 0}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
}

// The game's own crossing: wait on the link, disable the agent, carry the object over, enable
// it and complete the link.
TEST_F(Islands, AnAgentWaitsOnAManualLinkUntilItIsCompleted) {
    OffMeshLink* l = jump();
    NavMeshAgent* a = agent("monster", {-8, 0, 0});
    a->autoTraverseOffMeshLink = false;
    a->SetDestination(kGoal);
    // The agent has 6.5 m to walk to the link start. The limit of 10 is simulated time added up
    // frame by frame, not time on the clock.
    ASSERT_TRUE(runUntil([&] { return a->isOnOffMeshLink(); }, 10));
    OffMeshLinkData data = a->currentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_LT(flatDistance(data.startPos, kFrom), 0.3f);
    EXPECT_LT(flatDistance(data.endPos, kTo), 0.3f);
    EXPECT_EQ(data.offMeshLink.get(), l);
    Vector3 waiting = a->transform()->position();
    EXPECT_LT(flatDistance(waiting, data.startPos), 0.3f);

    rt.runFor(1);
    EXPECT_TRUE(a->isOnOffMeshLink());
    // Exact equality is meant: an agent waiting on a manual link must not creep at all during the
    // second.
    EXPECT_EQ(a->transform()->position(), waiting);
    // The distance left runs over the link and then on to the goal: about 3 m from x = -1.5 to
    // 1.5, plus 6.5 m to x = 8, so roughly 9.5.
    EXPECT_NEAR(a->remainingDistance(),
                Vector3::Distance(waiting, data.endPos) + Vector3::Distance(data.endPos, kGoal),
                0.1f);

    a->setEnabled(false);
    // The object is set down 0.3 m above the link's end on purpose. CompleteOffMeshLink then has
    // to bring it to the end point itself, which the 0.05 check below proves.
    a->transform()->setPosition(data.endPos + Vector3(0, 0.3f, 0));
    rt.tick();
    a->setEnabled(true);
    rt.tick();
    EXPECT_TRUE(a->isOnOffMeshLink()) << "enabling again keeps it on the link";
    a->CompleteOffMeshLink();
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_FALSE(a->currentOffMeshLinkData().valid);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), data.endPos), 0.05f);
    // No new destination is given after the crossing, so the goal must have survived both the
    // disabling and the link. The path is dropped on arrival.
    ASSERT_TRUE(runUntil([&] { return !a->hasPath(); }, 10));
    EXPECT_LT(flatDistance(a->transform()->position(), kGoal), 0.05f);
}

TEST_F(Islands, AnAgentCrossesAnAutomaticLinkByItself) {
    jump();
    NavMeshAgent* a = agent("walker", {-8, 0, 0});
    a->SetDestination(kGoal);
    bool seenOnLink = false, seenOverTheGap = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // Both flags latch, since being on the link and being over the gap are passing states,
            // gone again by the time the path ends.
            seenOnLink = seenOnLink || a->isOnOffMeshLink();
            float x = a->transform()->position().x;
            // The gap spans x = -1 to 1, so a position strictly inside it is seen only if the
            // agent moves across over several frames instead of being put on the far side in one.
            seenOverTheGap = seenOverTheGap || (x > -0.9f && x < 0.9f);
            return !a->hasPath();
        },
        15));
    EXPECT_TRUE(seenOnLink);
    EXPECT_TRUE(seenOverTheGap);
    EXPECT_LT(flatDistance(a->transform()->position(), kGoal), 0.05f);
}

TEST_F(NavTest, AreaCostsChooseBetweenAJumpAndTheWayRound) {
    floor("floor", -10, 10, -10, 10);
    wall("wall", -0.25f, 0.25f, -8, 10);  // open only far away at -z
    link({-1, 0, 0}, {1, 0, 0});
    NavMesh::Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));
    // The straight way over the link is about 6 m. Round the wall's end at z = -8 each half is at
    // least sqrt(9 + 64), about 8.5 m, so the whole is over 17. The limits 8 and 16 tell the two
    // routes apart.
    EXPECT_LT(pathLength(path), 8) << "jumps over the wall";
    // There is no Build between this and the next query, so a changed cost must act on the mesh
    // already built.
    NavMesh::SetAreaCost(NavMesh::GetAreaFromName("Jump"), 100);
    EXPECT_EQ(NavMesh::GetAreaCost(2), 100);
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_GT(pathLength(path), 16) << "walks round";

    LogCapture log;
    NavMesh::SetAreaCost(2, 0.5f);
    // A cost below 1 is raised to 1, not refused. Together with the out-of-range area 40 that
    // makes the two warnings counted below.
    EXPECT_EQ(NavMesh::GetAreaCost(2), 1);
    NavMesh::SetAreaCost(40, 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("Nowhere"), -1);
}

TEST_F(Islands, LinksThatCannotJoinTheMeshAreLeftOutWithAWarning) {
    struct Case {
        const char* what;
        std::function<void(OffMeshLink*)> spoil;
        const char* warning;
    } cases[] = {
        {"no end", [](OffMeshLink* l) { l->endTransform = nullptr; },
         "link: OffMeshLink has no endTransform"},
        {"end in the air",
         [](OffMeshLink* l) {
             // The end hangs 5 m over the east island, whose surface is at y = 0.
             l->endTransform->setPosition({1.5f, 5, 0});
         },
         "link: OffMeshLink end is not near walkable ground"},
        {"start in the void",
         [](OffMeshLink* l) {
             // The islands reach only to z = 5, so at z = 8 there is no floor under the start.
             l->startTransform->setPosition({-1.5f, 0, 8});
         },
         "link: OffMeshLink start is not near walkable ground"},
        {"too long",
         [](OffMeshLink* l) {
             // This end is also beyond the island, but the warning looked for is the one about
             // length: from (-1.5, 0) to (1.5, 40) is about 40.1 m.
             l->endTransform->setPosition({1.5f, 0, 40});
         },
         "more than a navigation tile"},
    };
    for (const Case& c : cases) {
        OffMeshLink* l = link(kFrom, kTo);
        c.spoil(l);
        // The capture starts before Build, because the warnings come from the build and not from
        // setting up the link.
        LogCapture log;
        NavMesh::Build();
        EXPECT_TRUE(log.contains(c.warning)) << c.what;
        EXPECT_EQ(NavMesh::stats().offMeshLinks, 0) << c.what;
        // The link must be gone before the next round, or the next Build would meet the earlier
        // faulty link as well as its own.
        DestroyImmediate(l->gameObject());
    }
}

}  // namespace
