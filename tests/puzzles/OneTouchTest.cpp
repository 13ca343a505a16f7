// The puzzles that a single tap solves: the electrical switches and the picture swap switch their
// objects at once (with the touch sound where they have one); the code lock and the doll go on
// by a timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "puzzles/PuzzleTest.h"

using namespace engine;
using namespace puzzletest;

namespace {

// Objects named after the fields that point at them, each starting as `active` says, and one
// component of `type` pointed at them all; its own object carries an audio source for sounds.
std::string room(const std::string& type, const Strings& on, const Strings& off,
                 const std::string& extra) {
    std::string objects, fields;
    for (const auto* names : {&on, &off})
        for (const std::string& n : *names) {
            objects += R"({"name": ")" + n + R"(", "active": )" +
                       (names == &on ? "true" : "false") + "}, ";
            fields += R"(, ")" + n + R"(": {"ref": ")" + n + R"("})";
        }
    return objects + R"({"name": "Puzzle", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": ")" +
           type + R"(")" + fields + extra + "}]}";
}

class OneTouch : public PuzzleTest {
protected:
    bool on(const std::string& name) { return any(name)->activeSelf(); }
    void use(const char* op) { any("Puzzle")->SendMessage(op); }
    // The room of one case, the last one's gone.
    void enter(const std::string& type, const std::string& objects) {
        for (GameObject* go : rt.objects())
            if (!go->transform()->parent()) Destroy(go);
        rt.tick();
        ASSERT_EQ(load(type, R"({"objects": [)" + objects + "]}"), Strings{});
        rt.tick();
        sounds.played.clear();
    }
};

constexpr const char* kTouchSound =
    R"(, "touchSound": "touch", "Sound": {"ref": "Puzzle", "component": "AudioSource"})";

TEST_F(OneTouch, ATapSwitchesTheObjectsAtOnceAndPlaysTheTouchSoundWhereThereIsOne) {
    struct Case {
        const char* type;
        Strings goOff, comeOn;  // by field name
        bool sound;
    } cases[] = {
        {"ElectricLevel1", {"QestElectric"}, {}, true},
        {"ElectricQestL2", {"ActiveE", "ElectricON"}, {}, true},
        {"Level4-Electric", {"ElectoFlic", "QestElectric", "DoorBloc"}, {"TargetM"}, false},
        {"KartiniONOFL5", {"Picap1", "CartinaOFF"}, {"CartinaON"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        enter(c.type, room(c.type, c.goOff, c.comeOn, c.sound ? kTouchSound : ""));
        use("Picap");
        for (const std::string& n : c.goOff) EXPECT_FALSE(on(n)) << n;
        for (const std::string& n : c.comeOn) EXPECT_TRUE(on(n)) << n;
        if (c.sound) {
            ASSERT_EQ(sounds.played.size(), 1u);
            EXPECT_EQ(sounds.played[0].clip, "touch");
            EXPECT_FLOAT_EQ(sounds.played[0].volume, 1);
            EXPECT_EQ(any("Puzzle")->GetComponent<AudioSource>()->clip->assetName, "touch");
        } else {
            EXPECT_TRUE(sounds.played.empty());
        }
        use("Picap");  // no state: a second tap leaves everything as it is
        for (const std::string& n : c.goOff) EXPECT_FALSE(on(n)) << n;
        for (const std::string& n : c.comeOn) EXPECT_TRUE(on(n)) << n;
    }
}

TEST_F(OneTouch, ASwitchWithoutItsSpeakerStillSwitchesAndSaysWhatIsMissing) {
    loadScene(room("ElectricLevel1", {"QestElectric"}, {}, R"(, "touchSound": "touch")"));
    rt.tick();
    LogCapture log;
    use("Picap");
    EXPECT_FALSE(on("QestElectric"));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{"Puzzle: ElectricLevel1.Sound is not set"});
}

// The code lock and the doll: what has changed at each moment after the tap.
TEST_F(OneTouch, TheCodeLockAndTheDollGoOnByTheirTimelines) {
    struct Step {
        double at;  // [s] after the tap
        Strings on, off;
    };
    struct Case {
        const char* type;
        const char* op;
        Strings startOn, startOff;
        const char* extra;
        const char* sound;  // played at the tap, or null
        std::vector<Step> steps;
    } cases[] = {
        {"QestCodeLS1",
         "Picap",
         {"DoorCloseTrigger"},
         {"TargetM"},
         R"(, "openCartina": {"ref": "Puzzle", "component": "AudioSource"}, "openSound": "open")",
         "open",
         {{0, {}, {"DoorCloseTrigger", "TargetM"}},
          {0.95, {}, {"TargetM"}},
          {1.05, {"TargetM"}, {"DoorCloseTrigger"}}}},
        {"KuklaONOFF",
         "Kukla",
         {"Kukla1", "LampaON"},
         {"Kukla2", "LampaOFF"},
         "",
         nullptr,
         {{0.45, {"Kukla1", "LampaON"}, {"Kukla2"}},
          {0.55, {"Kukla2", "LampaON"}, {"Kukla1", "LampaOFF"}},
          {1.45, {"LampaON"}, {"LampaOFF"}},
          {1.55, {"Kukla2", "LampaOFF"}, {"Kukla1", "LampaON"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        enter(c.type, room(c.type, c.startOn, c.startOff, c.extra));
        const double tapped = Time::time;
        use(c.op);
        if (c.sound) {
            EXPECT_EQ(sounds.count(c.sound), 1);
            EXPECT_EQ(any("Puzzle")->GetComponent<AudioSource>()->clip->assetName, c.sound);
        } else {
            EXPECT_TRUE(sounds.played.empty());
        }
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.at);
            while (Time::time - tapped < s.at) rt.tick();
            for (const std::string& n : s.on) EXPECT_TRUE(on(n)) << n;
            for (const std::string& n : s.off) EXPECT_FALSE(on(n)) << n;
        }
    }
}

}  // namespace
