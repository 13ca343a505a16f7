// The puzzles' room played by the real program: the bomb defused through its close-up, the
// safe opened by its combination, the fuse box powered, and the breakers, switches, picture,
// code lock, cabinet and doll used with a tap each. The trace and the dump tell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

TEST_F(PuzzlesRoom, EveryPuzzleOfTheRoomIsSolvedAndLeftAsThePlayerLeftIt) {
    Result r = run({"--headless", "--content", kSource + "/content", "--scene", "test/puzzles",
                    "--input", kSource + "/tests/scenarios/PuzzlesRoom.input", "--trace", "--dump",
                    path("dump.json"), "--data-dir", path("data")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" gui Click on a wire to cut it."), std::string::npos);
    EXPECT_NE(r.out.find(" gui Move the stethoscope (Mouse) while turning the dial (A/D)"),
              std::string::npos);
    // The live cable crackles and the mains hum from the start.
    EXPECT_EQ(soundsOf(r.out),
              (std::vector<std::string>{"scares/crackle", "puzzles/power_on", "puzzles/defused",
                                        "puzzles/cut", "puzzles/dial_click", "puzzles/dial_click",
                                        "puzzles/safe_unlock", "puzzles/safe_door",
                                        "puzzles/box_open", "puzzles/box_open", "puzzles/power_on",
                                        "puzzles/breaker", "puzzles/switch", "puzzles/switch",
                                        "puzzles/power_on", "puzzles/picture", "puzzles/box_open"}))
        << r.out;

    Value dump;
    ASSERT_TRUE(readJson(path("dump.json"), dump));
    EXPECT_EQ(objectAt(dump, "Bomb(Clone)"), nullptr) << "the close-ups are gone";
    EXPECT_EQ(objectAt(dump, "Safe(Clone)"), nullptr);
    EXPECT_EQ(fieldValue(dump, "Bomb", "LHcontainer", "locked"), Value(false));
    EXPECT_EQ(fieldValue(dump, "Safe", "LHcontainer", "locked"), Value(false));
    EXPECT_EQ(*objectAt(dump, "Bomb/Safe")->find("active"), Value(true)) << "the green lamp";
    EXPECT_EQ(*objectAt(dump, "Safe/Inside")->find("active"), Value(true));
    const std::pair<const char*, bool> objects[] = {
        {"Fuses/Power", true},
        {"Rubilnik/Green", true},  // the breaker pulled from red to green
        {"Rubilnik/Red", false},
        {"Sconces/Left/On", false},  // both gone out as the level started
        {"Sconces/Right/Off", true},
        {"Socket/Sparks", false},  // the three switches thrown
        {"Mains/Live", false},
        {"Mains/Hum", false},
        {"Grille/Bars", false},
        {"Grille/Flicker", false},
        {"Grille/Danger", false},
        {"Grille/Open", true},
        {"Picture/Fallen", false},  // hung back on its hook
        {"Picture/Hook", false},
        {"Picture/Hung", true},
        {"CodeLock/Painting", false},  // the code opened the picture and the key shows
        {"CodeLock/Key", true},
        {"Cabinet/Chain", false},  // unchained, with its quest and message up
        {"Cabinet/Key", true},
        {"Cabinet/Quest", true},
        {"Cabinet/Message", true},
        {"Doll/Calm", false},  // the doll has changed and its lamp is out
        {"Doll/Awake", true},
        {"Doll/Lamp/On", false},
        {"Doll/Lamp/Off", true},
    };
    for (const auto& [path, active] : objects) {
        const Value* object = objectAt(dump, path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_EQ(*object->find("active"), Value(active)) << path;
    }
    EXPECT_EQ(fieldValue(dump, "Cabinet", "QestKeyLevel1", "dclosed"), Value(false));
    EXPECT_EQ(*componentAt(dump, "Cabinet/Door/Touch", "BoxCollider")->find("enabled"), Value(true))
        << "the cabinet door answers again once it has swung";
    EXPECT_EQ(*objectAt(dump, "LevelKit/Player")->find("active"), Value(true));
    const Value* view = componentAt(dump, "LevelKit/Player/Camcorder/View", "Camera");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(*view->find("enabled"), Value(true)) << "the player's camera is back";
    EXPECT_EQ(*componentAt(dump, "LevelKit/NGUI/PauseButton", "BoxCollider")->find("enabled"),
              Value(true));
}

}  // namespace
