// The monster room played by the real program: running is heard, standing in the light is seen,
// the monster strikes and catches the player, and the run ends in the scene "Dead"; its "ai"
// trace lines tell why.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scenarios/ScenarioSupport.h"

using namespace scenario;

namespace {

using MonsterRoomRun = ProgramTest;

// The "ai" actions and scene changes of a trace, in order.
Strings storyOf(const std::string& trace) {
    Strings out;
    for (const std::string& line : linesOf(trace)) {
        std::istringstream words(line);
        std::string frame, time, kind, a, b;
        words >> frame >> time >> kind >> a >> b;
        if (kind == "ai") out.push_back(b);
        if (kind == "scene") out.push_back("scene " + a);
    }
    return out;
}

TEST_F(MonsterRoomRun, HeardThenSeenThenStruckAndCaughtItEndsInTheDeadScene) {
    Result r = run({"--headless", "--content", kSource + "/content", "--scene", "test/monster",
                    "--input", kSource + "/tests/scenarios/MonsterRoom.input", "--seed", "0",
                    "--trace", "--data-dir", path("data")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    Strings story = storyOf(r.out);
    auto at = [&](const std::string& what, size_t from) {
        for (size_t i = from; i < story.size(); ++i)
            if (story[i] == what) return i;
        return story.size();
    };
    size_t heard = at("MoveToPoint", 0), seen = at("Attack", heard),
           struck = at("DoApplyDamage", seen), dead = at("scene Dead", struck);
    EXPECT_LT(dead, story.size()) << ::testing::PrintToString(story);
    EXPECT_NE(r.out.find(" monster/growl "), std::string::npos) << "it growls as it spots you";
    EXPECT_NE(r.out.find(" monster/strike "), std::string::npos);
}

}  // namespace
