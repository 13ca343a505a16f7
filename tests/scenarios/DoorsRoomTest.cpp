// The doors room played by the real program: a player works every door of the room once, and
// a player who only watches sees the monster's door open for it and shut behind it. The trace's
// sounds and hints and the dump tell.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class DoorsRoom : public ProgramTest {
protected:
    // Plays `input` (under tests/scenarios/) in the room with the trace and a dump, and checks
    // the run ended well with no warning or error; gives the trace.
    std::string play(const std::string& input) {
        Result r = run({"--headless", "--content", kSource + "/content", "--scene", "test/doors",
                        "--input", kSource + "/tests/scenarios/" + input, "--trace", "--dump",
                        path("dump.json"), "--data-dir", path("data")});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
        EXPECT_TRUE(readJson(path("dump.json"), dump));
        return r.out;
    }
    bool active(const std::string& objectPath) const {
        const Value* o = objectAt(dump, objectPath);
        EXPECT_NE(o, nullptr) << objectPath;
        return o && *o->find("active") == Value(true);
    }

    Value dump;
};

struct SoundLine {
    double time;
    std::string source, clip;
};

// The trace's sound lines whose source path starts with `prefix` (all when empty). A source
// with spaces is written in double quotes, and read back without them.
std::vector<SoundLine> soundLines(const std::string& trace, const std::string& prefix = "") {
    std::vector<SoundLine> out;
    for (const std::string& line : linesOf(trace)) {
        std::istringstream words(line);
        std::string frame, time, kind;
        SoundLine s;
        words >> frame >> time >> kind >> std::quoted(s.source) >> s.clip;
        if (kind != "sound" || s.source.rfind(prefix, 0) != 0) continue;
        s.time = std::stod(time.substr(2));
        out.push_back(s);
    }
    return out;
}

TEST_F(DoorsRoom, EveryDoorWorksByTheMeansAPlayerHasAndStaysAsItWasLeft) {
    std::string trace = play("DoorsRoom.input");
    Strings heard;
    for (const SoundLine& s : soundLines(trace))
        if (s.source.rfind("Monster", 0) != 0) heard.push_back(s.source + " " + s.clip);
    EXPECT_EQ(heard, (Strings{
                         "KnobDoor/SoundFX doors/creak",
                         "LockedDoor/SoundFX doors/rattle",  // no key yet
                         "LockedDoor/Padlock doors/unlock",  // the key found: the lock first
                         "LockedDoor/SoundFX doors/creak",   // then the door
                         "KeyDoor doors/rattle",             // barred, no key
                         "SwingDoor/Leaf doors/creak",
                         "Key interaction/key",
                         "KeyDoor doors/unlock",
                         "AutoDoor/SoundFX doors/creak",  // the camera comes near
                         "AutoDoor/SoundFX doors/slam",   // and leaves
                         "DoubleDoor/Leaves doors/creak",
                         "HeldDoor/Leaf doors/creak",
                         "SwingDoor/Leaf doors/slam",  // by itself, 10 s after
                         "CodeDoor/Leaf doors/creak",
                         "ScareDoor/Leaf doors/creak",
                         "ScareDoor/Hum doors/hum",  // the scare's three flashes
                         "ScareDoor/Hum doors/hum",
                         "ScareDoor/Hum doors/hum",
                         "ScareDoor doors/scream",
                         "Coffin/Lid doors/creak",
                         "Coffin/Thunder doors/thunder",
                         "Music doors/hum",  // the level's music changes
                         "Hatch/Lid doors/creak",
                         "Boards/Planks doors/pry",
                         "DoubleDoor/Leaves doors/slam",
                         "PictureDoor doors/fall",
                         "CodeDoor/Leaf doors/slam",
                         "ScareDoor/Leaf doors/slam",
                         "HeldDoor/Leaf doors/slam",  // only once its lever is pulled
                         "QDoor doors/lock",
                         "Hatch/Lid doors/slam",
                         "One shot audio doors/creak",  // the cottage door
                     }))
        << trace;
    for (const char* hint : {" gui Press 'E' to open", " gui You need a key!",
                             " gui Press 'E' to close", " gui Press E to open"})
        EXPECT_NE(trace.find(hint), std::string::npos) << hint;

    EXPECT_EQ(objectAt(dump, "KnobKey"), nullptr) << "the key was taken";
    EXPECT_EQ(fieldValue(dump, "LockedDoor", "DoorScript", "Opened"), Value(true));
    EXPECT_EQ(fieldValue(dump, "KnobDoor", "DoorScriptV2", "Opened"), Value(true));
    EXPECT_FALSE(active("KeyDoor/Bar"));
    EXPECT_FALSE(active("HUD/KeyOn")) << "the key was used";
    EXPECT_TRUE(active("CodeDoor/Green"));
    EXPECT_FALSE(active("CodeDoor/Bar1"));
    EXPECT_TRUE(active("HeldDoor/Warning"));
    EXPECT_FALSE(active("ScareDoor/Horror"));
    EXPECT_EQ(fieldValue(dump, "ScareDoor", "DoorSobitiya", "sobitiya"), Value(false));
    EXPECT_TRUE(active("Coffin/Cube"));
    EXPECT_TRUE(active("WayOut/Bars")) << "the coffin shut the way out";
    EXPECT_FALSE(active("WayOut/Open"));
    EXPECT_TRUE(active("Scrawl")) << "the boards' message";
    EXPECT_FALSE(active("KeepOut"));
    EXPECT_TRUE(active("PictureDoor/Fallen"));
    EXPECT_FALSE(active("PictureDoor/Hinge/Painting"));
    EXPECT_EQ(fieldValue(dump, "Player/View", "Door", "num"), Value(1));
    EXPECT_EQ(fieldValue(dump, "CottageDoor/Door", "CottageDoor", "doorStatus"), Value(true));
}

TEST_F(DoorsRoom, TheMonstersDoorOpensForItAndShutsBehindItLongBeforeItWouldByItself) {
    std::string trace = play("DoorsMonster.input");
    std::vector<SoundLine> door = soundLines(trace, "MonsterDoor/");
    ASSERT_GE(door.size(), 4u) << "out and back at least once: " << trace;
    for (size_t i = 0; i + 1 < door.size(); i += 2) {
        SCOPED_TRACE(door[i].time);
        EXPECT_EQ(door[i].clip, "doors/creak");
        EXPECT_EQ(door[i + 1].clip, "doors/slam");
        // Open 1.2 s after the creak; shut by its own timer only 10 s later.
        EXPECT_LT(door[i + 1].time - door[i].time, 1.2 + 10 - 1) << "shut behind the monster";
    }
    const Value* player = objectAt(dump, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR((*player->find("position"))[2].asNumber(), -10.5, 0.01)
        << "the player only watched";
}

}  // namespace
