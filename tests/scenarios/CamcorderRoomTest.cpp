// The camcorder room played by the real program: the record button raises the camcorder, it
// records, zooms, takes a battery from the floor, steps from metal onto wood, photographs the
// spot once, and counts one shake; the trace and the dump tell.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

const std::string kSource = LOWLIGHT_SOURCE_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CamcorderRoom : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lowlight-camcorder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with the arguments (none holds a quote) and returns its exit code.
    int run(const std::string& args) {
        std::string cmd = "env -u LOWLIGHT_CONTENT -u LOWLIGHT_LOG '" LOWLIGHT_BINARY "' " + args +
                          " >'" + path("stdout") + "' 2>'" + path("stderr") + "' </dev/null";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

const Value* objectAt(const Value& dump, const std::string& path) {
    for (const Value& o : dump.find("objects")->items())
        if (o.find("path")->asString() == path) return &o;
    return nullptr;
}

// The component of that type on the object at `path` (its "enabled" and "fields"), or null.
const Value* componentAt(const Value& dump, const std::string& path, const std::string& type) {
    const Value* object = objectAt(dump, path);
    if (!object) return nullptr;
    for (const Value& c : object->find("components")->items())
        if (c.find("type")->asString() == type) return &c;
    return nullptr;
}

// A field of that component; a null value when anything on the way is missing.
Value fieldAt(const Value& dump, const std::string& path, const std::string& type,
              const std::string& field) {
    const Value* c = componentAt(dump, path, type);
    const Value* f = c ? c->find("fields")->find(field) : nullptr;
    return f ? *f : Value();
}

// The clips of the trace's sound lines, in order, each run of repeats (footsteps) written once.
std::vector<std::string> soundsOf(const std::string& trace) {
    std::vector<std::string> clips;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, time, kind, source, clip;
        words >> frame >> time >> kind >> source >> clip;
        if (kind == "sound" && (clips.empty() || clips.back() != clip)) clips.push_back(clip);
    }
    return clips;
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(CamcorderRoom, RecordingPickingUpPhotographingAndShakingEndWhereThePlayerLeftThem) {
    std::string data = path("data");
    ASSERT_EQ(
        run("--headless --content '" + kSource + "/content' --scene test/camcorder --input '" +
            kSource + "/tests/scenarios/CamcorderRoom.input' --trace --dump '" + path("dump.json") +
            "' --data-dir '" + data + "'"),
        0)
        << readFile(path("stderr"));
    std::string trace = readFile(path("stdout"));
    EXPECT_EQ(trace.find(" log warning "), std::string::npos) << trace;
    EXPECT_EQ(trace.find(" log error "), std::string::npos) << trace;
    EXPECT_EQ(
        soundsOf(trace),
        (std::vector<std::string>{"camcorder/enable", "camcorder/zoom_in", "camcorder/night_vision",
                                  "camcorder/battery", "camcorder/step_metal",
                                  "camcorder/step_tree", "camcorder/shutter"}))
        << trace;
    EXPECT_EQ(occurrences(trace, " camcorder/shutter "), 1) << "the second photograph is silent";

    Value dump;
    JsonError error;
    ASSERT_TRUE(parseJson(readFile(path("dump.json")), dump, error)) << describe(error);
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
    EXPECT_EQ(fieldAt(dump, hud + "Timer", "HudLabel", "text"), Value("00:00:05"));
    EXPECT_EQ(fieldAt(dump, hud + "BatteryCounter", "HudLabel", "text"), Value(" 2"));
    EXPECT_EQ(*objectAt(dump, hud + "ICOFF")->find("active"), Value(true));
    const std::string view = "Player/Camcorder/View";
    EXPECT_EQ(fieldAt(dump, view, "Camera", "fieldOfView").asNumber(), 20);
    EXPECT_EQ(*componentAt(dump, view, "NightVisionEffect")->find("enabled"), Value(true));
    EXPECT_EQ(*componentAt(dump, view, "ArcadeTVEffect")->find("enabled"), Value(true));

    EXPECT_EQ(objectAt(dump, "Battery1"), nullptr);
    EXPECT_NE(objectAt(dump, "Battery2"), nullptr);
    EXPECT_EQ(fieldAt(dump, "Player", "FootStepSound", "go1"), Value(1)) << "last on wood";
    EXPECT_EQ(*objectAt(dump, "PhotoSpot/Hint")->find("active"), Value(false));
    EXPECT_EQ(*objectAt(dump, "PhotoSpot/Photo")->find("active"), Value(true));
    EXPECT_EQ(toJson(*dump.find("prefs")->find("FotoCamcorderRoom")), R"({"int":1})");
    EXPECT_EQ(fieldAt(dump, "ShakeCanvas/Count", "UIText", "text"), Value("1"));

    // The shake count is written when the program ends.
    ASSERT_EQ(run("prefs --data-dir '" + data + "' get AccelerationCounter"), 0)
        << readFile(path("stderr"));
    EXPECT_EQ(readFile(path("stdout")), "1\n");
}

}  // namespace
