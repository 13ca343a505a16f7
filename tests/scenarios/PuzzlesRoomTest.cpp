// The puzzles' room played by the real program: the bomb defused through its close-up, the
// safe opened by its combination, the fuse box powered. The trace and the dump tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class PuzzlesRoom : public ProgramTest {};

// The clips of the trace's sound lines, in order, leaving out the ones that repeat (the bomb's
// beeps, the dial's ratchet).
std::vector<std::string> soundsOf(const std::string& trace) {
    std::vector<std::string> clips;
    for (const std::string& clip : soundClips(trace))
        if (clip != "puzzles/beep" && clip != "puzzles/dial_turn") clips.push_back(clip);
    return clips;
}

TEST_F(PuzzlesRoom, TheBombIsDefusedTheSafeOpenedAndTheFuseBoxPowered) {
    Result r = run({"--headless", "--content", kSource + "/content", "--scene", "test/puzzles",
                    "--input", kSource + "/tests/scenarios/PuzzlesRoom.input", "--trace", "--dump",
                    path("dump.json"), "--data-dir", path("data")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" gui Click on a wire to cut it."), std::string::npos);
    EXPECT_NE(r.out.find(" gui Move the stethoscope (Mouse) while turning the dial (A/D)"),
              std::string::npos);
    EXPECT_EQ(soundsOf(r.out), (std::vector<std::string>{
                                   "puzzles/defused", "puzzles/cut", "puzzles/dial_click",
                                   "puzzles/dial_click", "puzzles/safe_unlock", "puzzles/safe_door",
                                   "puzzles/box_open", "puzzles/box_open", "puzzles/power_on"}))
        << r.out;

    Value dump;
    ASSERT_TRUE(readJson(path("dump.json"), dump));
    EXPECT_EQ(objectAt(dump, "Bomb(Clone)"), nullptr) << "the close-ups are gone";
    EXPECT_EQ(objectAt(dump, "Safe(Clone)"), nullptr);
    EXPECT_EQ(fieldValue(dump, "Bomb", "LHcontainer", "locked"), Value(false));
    EXPECT_EQ(fieldValue(dump, "Safe", "LHcontainer", "locked"), Value(false));
    EXPECT_EQ(*objectAt(dump, "Bomb/Safe")->find("active"), Value(true)) << "the green lamp";
    EXPECT_EQ(*objectAt(dump, "Safe/Inside")->find("active"), Value(true));
    EXPECT_EQ(*objectAt(dump, "Fuses/Power")->find("active"), Value(true));
    EXPECT_EQ(*objectAt(dump, "LevelKit/Player")->find("active"), Value(true));
    const Value* view = componentAt(dump, "LevelKit/Player/Camcorder/View", "Camera");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(*view->find("enabled"), Value(true)) << "the player's camera is back";
    EXPECT_EQ(*componentAt(dump, "LevelKit/NGUI/PauseButton", "BoxCollider")->find("enabled"),
              Value(true));
}

}  // namespace
