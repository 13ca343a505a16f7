// The jump onto the ledge of the monster room, crossed with the default timing: 0.5 s standing
// at the link, a 0.2 s turn, then one second along the arc, 2.5 m up at the middle, joining the
// arc from where it stood over the first quarter.
#include <gtest/gtest.h>

#include <cmath>

#include "monster/MonsterRoom.h"
#include "monster/OffMeshLinkController.h"
#include "platform/nav/OffMeshLink.h"

using namespace engine;
using namespace monstertest;

namespace {

using Crossing = MonsterRoom;

TEST_F(Crossing, TheMonsterWaitsTurnsAndFollowsTheArcOntoTheLedge) {
    brain->setEnabled(false);  // only the agent and the crossing
    agent->setEnabled(true);
    auto* crossing = monster->GetComponent<OffMeshLinkController>();
    std::vector<std::pair<std::string, double>> events;
    auto note = [&](const char* what) {
        return [&, what] { events.push_back({what, Time::time}); };
    };
    crossing->onBeforeLinkUsage.AddListener(note("before"));
    crossing->onLinkUsage.AddListener(note("use"));
    crossing->onEndOfLinkUsage.AddListener(note("end"));
    place(monster, {3, 0, 8}, {1, 0, 0});
    agent->SetDestination(GameObject::Find("Waypoints/W4")->transform()->position());
    ASSERT_GT(secondsUntil([&] { return !events.empty(); }, 5), 0);
    const double t0 = events[0].second;
    const Vector3 stood = monster->transform()->position();
    float highest = stood.y;
    double highestAt = 0;
    ASSERT_GT(secondsUntil(
                  [&] {
                      Vector3 p = monster->transform()->position();
                      if (Time::time - t0 < 0.7 + 0.125) {
                          EXPECT_LT(Vector3::Distance(p, stood), 0.01f) << Time::time - t0;
                      }
                      if (p.y > highest) highest = p.y, highestAt = Time::time - t0;
                      return events.size() == 3;
                  },
                  4),
              0);
    ASSERT_EQ(events[1].first, "use");
    EXPECT_NEAR(events[1].second - t0, 0.5, 0.02);
    EXPECT_NEAR(events[2].second - t0, 0.5 + 0.2 + 1, 0.05);
    // The arc peaks at the middle, 2.5 m off the sloped line from the floor (1.9 m short of the
    // ledge, 1.2 m lower), square to it: 2.5 m x cos(slope) higher than the line's middle.
    const float cosSlope = 1.9f / std::sqrt(1.9f * 1.9f + 1.2f * 1.2f);
    EXPECT_NEAR(highest, 0.6f + 2.5f * cosSlope, 0.05f);
    EXPECT_NEAR(highestAt, 0.5 + 0.2 + 0.5, 0.05);
    rt.runFor(0.1);
    EXPECT_FALSE(crossing->crossing());
    EXPECT_TRUE(agent->enabled());
    EXPECT_NEAR(monster->transform()->position().y, 1.2f, 0.1f) << "on the ledge";
}

}  // namespace
