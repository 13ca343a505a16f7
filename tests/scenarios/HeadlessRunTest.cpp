// The real `lowlight` program on a small content folder of its own (tests/scenarios/content): a
// scripted headless run with its trace and dump, the validator (on the game's content too), the
// preferences tool and the command line's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// The runner's own small content (Boot and DemoRoom); validation also checks the game's.
const std::string kContent = kSource + "/tests/scenarios/content";
const std::string kGameContent = kSource + "/content";

// Adds a dump reader to the shared fixture. Runs within one test that pass path("data") work on
// the same stored preferences, so the order of runs matters: a later one sees what an earlier one
// saved.
class Scenario : public ProgramTest {
protected:
    // Uses EXPECT because gtest's fatal ASSERT macros need a function returning void. On a failed
    // read the caller still gets a Value, so callers assert the run's exit code first and then
    // look inside the dump.
    Value readDump(const std::string& name) {
        Value v;
        EXPECT_TRUE(readJson(dir_ / name, v));
        return v;
    }
};

TEST_F(Scenario, ScriptedRunTracesScenesAndLogAndDumpsTheEndState) {
    // The key is held for 0.1 s, about six frames, yet must count as a single press; quit at 2 s
    // fixes the frame the dump is taken on.
    write("walk.input", "1.5 key E down\n1.6 key E up\n2 quit\n");
    Result r = run({"--headless", "--content", kContent, "--input", path("walk.input"), "--dump",
                    path("dump.json"), "--trace", "--data-dir", path("data")});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Boot's sequence ends after 1 s (frame 61, frames start at 0 s), the room loads at the end
    // of that frame, and E goes down on the first frame at 1.5 s.
    EXPECT_EQ(linesOf(r.out), (std::vector<std::string>{
                                  "F=0 T=0.000 scene Boot",
                                  "F=61 T=1.000 log info demo: boot sequence done",
                                  "F=61 T=1.000 scene DemoRoom",
                                  "F=91 T=1.500 log info demo: E pressed 1",
                              }));

    Value dump = readDump("dump.json");
    EXPECT_EQ(*dump.find("scene"), Value("DemoRoom"));
    // Frame 1 is at 0 s and a frame lasts 1/60 s, so 2 s falls on frame 2 * 60 + 1 = 121.
    EXPECT_EQ(*dump.find("frame"), Value(121));
    EXPECT_NEAR(dump.find("time")->asNumber(), 2.0, 1e-3);
    const Value* prefs = dump.find("prefs");
    ASSERT_NE(prefs, nullptr);
    // Comparing the whole object as text also proves that no other preference was stored.
    EXPECT_EQ(toJson(*prefs), R"({"demo.booted":{"int":1},"demo.presses":{"int":1}})");
    // Fatal checks guard the dereferences that follow: a lookup that finds nothing yields null.
    ASSERT_NE(objectAt(dump, "Room"), nullptr) << toJson(dump);
    ASSERT_NE(fieldAt(dump, "Room", "DemoKeyCounter", "presses"), nullptr);
    EXPECT_EQ(*fieldAt(dump, "Room", "DemoKeyCounter", "presses"), Value(1));
    // An object reference is dumped as the path of the object it points to.
    EXPECT_EQ(*fieldAt(dump, "Room", "DemoKeyCounter", "toggle"), Value("Room/Lamp"));
    ASSERT_NE(objectAt(dump, "Room/Lamp"), nullptr);
    // The single press left the lamp inactive. Inactive objects stay in the dump, so the path
    // still resolves.
    EXPECT_EQ(*objectAt(dump, "Room/Lamp")->find("active"), Value(false));
    EXPECT_EQ(objectAt(dump, "Boot"), nullptr) << "the boot scene is gone";
    // No --display was given, so this is the default width.
    EXPECT_EQ(*dump.find("settings")->find("screenWidth"), Value(1280));

    // The run saved its preferences where it was told to.
    Result get = run({"prefs", "--data-dir", path("data"), "get", "demo.presses"});
    // A separate process reads the value back, so it must have reached the data folder and not
    // just the dump.
    EXPECT_EQ(get.exit, 0) << get.err;
    EXPECT_EQ(get.out, "1\n");
}

TEST_F(Scenario, FramesSecondsDisplayAndTheWindowedStandIn) {
    struct Case {
        std::vector<std::string> flags;
        int frame;
    };
    // With the default step, 0.25 s is frame 0.25 * 60 + 1 = 16. That comes before frame 100, so
    // the third case shows that the earlier of two limits ends the run.
    const Case cases[] = {
        {{"--frames", "5"}, 5},
        {{"--seconds", "0.5", "--dt", "0.1"}, 6},  // 0, 0.1 ... 0.5
        {{"--frames", "100", "--seconds", "0.25"}, 16},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless",      "--content",  kContent,
                                         "--data-dir",      path("data"), "--dump",
                                         path("dump.json"), "--display",  "640x480"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        Result r = run(args);
        ASSERT_EQ(r.exit, 0) << r.err;
        Value dump = readDump("dump.json");
        // flags[1], the first limit's value, labels a failure, so each case needs at least two
        // flags.
        EXPECT_EQ(*dump.find("frame"), Value(c.frame)) << c.flags[1];
        // The longest of these runs ends at 0.5 s, before Boot's sequence finishes at 1 s.
        EXPECT_EQ(*dump.find("scene"), Value("Boot"));
        EXPECT_EQ(*dump.find("settings")->find("screenHeight"), Value(480));
    }

    // Without --headless the demo walkthrough plays headless and quits at 2.5 s.
    Result r = run({"--content", kContent, "--data-dir", path("data"), "--dump", path("w.json")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("lowlight: no display (DISPLAY and WAYLAND_DISPLAY are unset); playing "
                         "the walkthrough headless"),
              std::string::npos)
        << r.err;
    Value dump = readDump("w.json");
    // 2.5 s is frame 2.5 * 60 + 1 = 151.
    EXPECT_EQ(*dump.find("frame"), Value(151));
    EXPECT_EQ(*fieldAt(dump, "Room", "DemoKeyCounter", "presses"), Value(2));
    // Without --trace the output has bare scene lines: no frame or time in front, and no log
    // lines.
    EXPECT_EQ(linesOf(r.out), (std::vector<std::string>{"scene Boot", "scene DemoRoom"}));

    // With no --data-dir the demo keeps its saves in a throwaway folder, not the player's.
    r = run({"--content", kContent}, "XDG_DATA_HOME=" + quoted(path("xdg")));
    ASSERT_EQ(r.exit, 0) << r.err;
    // XDG_DATA_HOME points into the test's own folder, so a save made in the player's place would
    // show up here.
    EXPECT_FALSE(fs::exists(path("xdg/lowlight"))) << "the player's data folder was used";

    // Headless with no end given and nothing that quits: the safety limit stops it.
    r = run({"--headless", "--content", kContent, "--data-dir", path("data"), "--dt", "1", "--dump",
             path("cap.json")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("stopped at the safety limit of 600 s"), std::string::npos) << r.err;
    // A step of 1 s reaches the limit in few frames: 0, 1 ... 600 s makes 601.
    EXPECT_EQ(*readDump("cap.json").find("frame"), Value(601));
}

TEST_F(Scenario, ABadStartFailsWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    write("bad.input", "0 key E down\n1 jump\n");
    write("unknown-button.input", "0 key E down\n0.5 button Crouch down\n");
    const Case cases[] = {
        {{"--scene", "Nowhere"}, "the scene 'Nowhere' could not be loaded"},
        {{"--input", path("bad.input")}, "input script line 2: unknown verb 'jump'"},
        {{"--input", path("missing.input")}, "cannot read the input script"},
        {{"--input", path("unknown-button.input")}, "Crouch"},
        {{"--content", path("empty")}, "the content folder"},
    };
    for (const Case& c : cases) {
        // The limit of 3 frames ends the run quickly should a bad start be accepted after all.
        std::vector<std::string> args = {"--headless", "--frames",   "3",         "--content",
                                         kContent,     "--data-dir", path("data")};
        // Drops elements 3 and 4, "--content" and its value, so that the case's own folder is the
        // only one given. The indices depend on the order of the list above.
        if (c.args[0] == "--content") args.erase(args.begin() + 3, args.begin() + 5);
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = run(args);
        EXPECT_EQ(r.exit, 1) << c.args[0];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[0] << ": " << r.err;
    }
}

TEST_F(Scenario, ValidateAcceptsTheRepositoryContentAndListsEveryFaultOfBrokenContent) {
    for (const std::string& dir : {kContent, kGameContent}) {
        Result good = run({"validate", "--content", dir});
        EXPECT_EQ(good.exit, 0) << dir << ": " << good.err;
        // The colon and space matter: "10 errors" contains "0 errors" but not ": 0 errors".
        EXPECT_NE(good.out.find(": 0 errors"), std::string::npos) << good.out;
    }

    // Four faults, one of each kind: a listed scene with no file, an unknown component type, a
    // misspelled field and a reference to an object that does not exist.
    write("broken/build.json", R"({"scenes": ["Hall", "Missing"]})");
    write("broken/scenes/Hall.json", R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchThing"}]},
        {"name": "B", "components": [{"type": "DemoSequence", "wiat": 2}]},
        {"name": "C", "components": [{"type": "DemoKeyCounter", "toggle": {"ref": "Nope"}}]}]})");
    Result bad = run({"validate", "--content", path("broken")});
    EXPECT_EQ(bad.exit, 1);
    std::vector<std::string> errors;
    // Only lines that begin with "error: " count; anything else on stderr is ignored.
    for (const std::string& l : linesOf(bad.err))
        if (l.rfind("error: ", 0) == 0) errors.push_back(l);
    // The exact count catches extra reports, while the search below accepts the four in any order.
    ASSERT_EQ(errors.size(), 4u) << bad.err;
    const char* expected[] = {"'Missing'", "NoSuchThing", "wiat", "Nope"};
    for (const char* word : expected) {
        bool found = false;
        for (const std::string& e : errors) found |= e.find(word) != std::string::npos;
        EXPECT_TRUE(found) << word << " not reported in:\n" << bad.err;
    }
    EXPECT_NE(bad.out.find("4 errors"), std::string::npos) << bad.out;
}

TEST_F(Scenario, PrefsToolRoundTrip) {
    // Each call is a process of its own, so values pass from one to the next only through this
    // folder.
    const std::string data = path("data");
    EXPECT_EQ(run({"prefs", "--data-dir", data, "set", "level", "int", "3"}).exit, 0);
    EXPECT_EQ(run({"prefs", "--data-dir", data, "set", "name", "string", "two words"}).exit, 0);
    EXPECT_EQ(run({"prefs", "--data-dir", data, "set", "volume", "float", "0.25"}).exit, 0);
    Result get = run({"prefs", "--data-dir", data, "get", "name"});
    EXPECT_EQ(get.exit, 0);
    EXPECT_EQ(get.out, "two words\n");
    EXPECT_EQ(run({"prefs", "--data-dir", data, "delete", "level"}).exit, 0);
    Result list = run({"prefs", "--data-dir", data, "list"});
    EXPECT_EQ(list.exit, 0) << list.err;
    // Tabs separate name, type and value, which keeps a value with a space readable. 0.25 is exact
    // in binary, so it prints back unchanged.
    EXPECT_EQ(list.out, "name\tstring\ttwo words\nvolume\tfloat\t0.25\n");
    // Reading a deleted key fails with 1, not with the 2 of a malformed command line.
    EXPECT_EQ(run({"prefs", "--data-dir", data, "get", "level"}).exit, 1);
}

TEST_F(Scenario, CommandLineFaultsExitTwoWithTheUsageAndHelpExitsZero) {
    // An unknown option, a value that is not a number, and an option that a headless run takes but
    // validate refuses.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--headless", "--fast"}, {"--frames", "ten"}, {"validate", "--trace"}}) {
        Result r = run(args);
        EXPECT_EQ(r.exit, 2) << args[1];
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
        // Refusals write to stderr alone, whereas the help that was asked for goes to stdout.
        EXPECT_TRUE(r.out.empty());
    }
    Result help = run({"--help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("lowlight validate"), std::string::npos);
    EXPECT_NE(help.out.find("--dump FILE"), std::string::npos);
}

}  // namespace
