// The camcorder played by the real program. In its room: the record button raises the
// camcorder, it records, zooms, takes a battery from the floor, steps from metal onto wood,
// photographs the spot once, and counts one shake. In the story: what it holds and has recorded
// goes through a level's door into the next level. The trace and the dump tell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// Plays `input` (under tests/scenarios/) from `scene` with the trace and a dump into the test's
// folder, and checks the run ended well with no warning or error; gives the trace.
class Camcorder : public ProgramTest {
protected:
    std::string playClean(const std::string& scene, const std::string& input) {
        Result r = run({"--headless", "--content", kSource + "/content", "--scene", scene,
                        "--input", kSource + "/tests/scenarios/" + input, "--trace", "--dump",
                        path("dump.json"), "--data-dir", path("data")});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
        return r.out;
    }
};

// The clips of the trace's sound lines, in order, each run of repeats (footsteps) written once.
std::vector<std::string> soundsOf(const std::string& trace) {
    std::vector<std::string> clips;
    for (const std::string& clip : soundClips(trace))
        if (clips.empty() || clips.back() != clip) clips.push_back(clip);
    return clips;
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(Camcorder, InItsRoomRecordingPickingUpPhotographingAndShakingEndWhereThePlayerLeftThem) {
    std::string trace = playClean("test/camcorder", "CamcorderRoom.input");
    EXPECT_EQ(
        soundsOf(trace),
        (std::vector<std::string>{"camcorder/enable", "camcorder/zoom_in", "camcorder/night_vision",
                                  "camcorder/battery", "camcorder/step_metal",
                                  "camcorder/step_tree", "camcorder/shutter"}))
        << trace;
    EXPECT_EQ(occurrences(trace, " camcorder/shutter "), 1) << "the second photograph is silent";

    Value dump;
    ASSERT_TRUE(readJson(path("dump.json"), dump));
    const Value* camcorder = componentAt(dump, "Player/Camcorder", "CineCamera");
    ASSERT_NE(camcorder, nullptr);
    const Value& cam = *camcorder->find("fields");
    EXPECT_EQ(*cam.find("isActive"), Value(true));
    // Recording began 2 s after the tap at 0.5 s and ran until the quit at 8 s.
    double recorded = cam.find("time")->asNumber();
    EXPECT_NEAR(recorded, 5.5, 2.0 / 60);
    const auto& batteries = cam.find("batteryHolder")->items();
    ASSERT_EQ(batteries.size(), 2u) << "the starting battery and the one picked up";
    // Both are float sums of the frame times; near 200 the sum rounds more coarsely.
    EXPECT_NEAR(batteries[0].find("Energy")->asNumber(), 200 - recorded, 0.01);
    EXPECT_EQ(batteries[1].find("Energy")->asNumber(), 200);
    EXPECT_EQ(*cam.find("gui")->find("timer")->find("Seconds"), Value(5));
    const std::string hud = "Player/Camcorder/HUD/";
    EXPECT_EQ(fieldValue(dump, hud + "Timer", "HudLabel", "text"), Value("00:00:05"));
    EXPECT_EQ(fieldValue(dump, hud + "BatteryCounter", "HudLabel", "text"), Value(" 2"));
    EXPECT_EQ(*objectAt(dump, hud + "ICOFF")->find("active"), Value(true));
    const std::string view = "Player/Camcorder/View";
    EXPECT_EQ(fieldValue(dump, view, "Camera", "fieldOfView").asNumber(), 20);
    EXPECT_EQ(*componentAt(dump, view, "NightVisionEffect")->find("enabled"), Value(true));
    EXPECT_EQ(*componentAt(dump, view, "ArcadeTVEffect")->find("enabled"), Value(true));

    EXPECT_EQ(objectAt(dump, "Battery1/Cell"), nullptr);
    EXPECT_NE(objectAt(dump, "Battery2/Cell"), nullptr);
    EXPECT_EQ(fieldValue(dump, "Player", "FootStepSound", "go1"), Value(1)) << "last on wood";
    EXPECT_EQ(*objectAt(dump, "PhotoSpot/Hint")->find("active"), Value(false));
    EXPECT_EQ(*objectAt(dump, "PhotoSpot/Photo")->find("active"), Value(true));
    EXPECT_EQ(toJson(*dump.find("prefs")->find("FotoCamcorderRoom")), R"({"int":1})");
    EXPECT_EQ(fieldValue(dump, "ShakeCanvas/Count", "UIText", "text"), Value("1"));

    // The shake count is written when the program ends.
    Result count = run({"prefs", "--data-dir", path("data"), "get", "AccelerationCounter"});
    ASSERT_EQ(count.exit, 0) << count.err;
    EXPECT_EQ(count.out, "1\n");
}

TEST_F(Camcorder, InTheStoryBatteriesAndRecordedTimeGoThroughTheDoorIntoTheNextLevel) {
    std::string trace = playClean("Level00", "StoryCamcorder.input");
    EXPECT_NE(trace.find(" gui Click: open"), std::string::npos) << "the door's prompt";
    EXPECT_EQ(soundsOf(trace),
              (std::vector<std::string>{"camcorder/battery", "camcorder/enable",
                                        "camcorder/step_tree", "camcorder/step_metal"}))
        << trace;

    Value dump;
    ASSERT_TRUE(readJson(path("dump.json"), dump));
    EXPECT_EQ(*dump.find("scene"), Value("DayDown"));
    const Value* camcorder = componentAt(dump, "LevelKit/Player/Camcorder", "CineCamera");
    ASSERT_NE(camcorder, nullptr);
    const Value& cam = *camcorder->find("fields");
    // Recording ran from the end of the raise (2.6 s) to the save in the frames after the
    // door's click (5.5 s); the next level starts with the camcorder down.
    double recorded = cam.find("time")->asNumber();
    EXPECT_NEAR(recorded, 2.93, 0.05);
    EXPECT_EQ(*cam.find("isActive"), Value(false));
    const auto& batteries = cam.find("batteryHolder")->items();
    ASSERT_EQ(batteries.size(), 1u);
    EXPECT_NEAR(batteries[0].find("Energy")->asNumber(), 200 - recorded, 0.01);
    EXPECT_EQ(fieldValue(dump, "LevelKit/Player/Camcorder/HUD/BatteryCounter", "HudLabel", "text"),
              Value(" 1"));
}

}  // namespace
