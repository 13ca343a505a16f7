// Content a hostile level designer could write: whatever stops the game is one error in
// `lowlight validate` naming the file and the field, and whatever validation passes runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Validate.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// Wraps a comma-separated run of object literals in a scene document. An empty string gives a
// scene with an empty object list, which the tests use as a harmless Boot.
std::string scene(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}
// A box 1 m high centred at y = -0.5, so its top lies at y = 0, where the agents stand. There is
// no trailing comma: a case that adds objects starts its own text with one.
const std::string kFloor =
    R"({"id": "floor", "static": true, "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";

// Counts matches of `part`. The search resumes one character after a match starts, so overlapping
// matches count too: "aa" is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives a test its own temporary folder. `validate` and `run` read the same content from it, so
// the two can be held to the same message.
class HostileContent : public ::testing::Test {
protected:
    // Writes build.json first, so the given files can rely on Boot being the listed scene. A
    // build.json written afterwards replaces this one, which is how the empty build list case
    // works.
    void write(const Files& files) {
        write("build.json", R"({"scenes": ["Boot"]})");
        for (auto& [name, text] : files) write(name, text);
    }
    // Creates the parent folders first, since `name` may hold a subfolder and the content folder
    // itself may have just been removed. Binary mode keeps the bytes exact, including a NUL or a
    // newline.
    void write(const std::string& name, const std::string& text) {
        fs::path p = fs::path(content()) / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string content() const { return temp_.file("content"); }
    // Content and data get separate folders, so wiping the content between cases does not touch
    // what a run stored.
    RunOptions options(double seconds) const {
        RunOptions o;
        o.headless = true;
        o.contentDir = content();
        o.dataDir = temp_.file("data");
        o.seconds = seconds;
        return o;
    }
    // Validation's exit code, with everything it printed in `text`.
    int validate(std::string& text) {
        std::ostringstream out, err;
        int code = runValidate(options(0), out, err);
        text = err.str() + out.str();
        return code;
    }
    // A run's exit code, with what it printed and logged in `text`.
    int run(double seconds, std::string& text, int& logged) {
        // The capture has to exist before the run starts, or what the run logs would be missing
        // from `text`.
        LogCapture log;
        std::ostringstream out, err;
        int code = runHeadless(options(seconds), out, err);
        // Replaces what an earlier `validate` left in `text`, so a match found afterwards comes
        // from this run.
        text = err.str();
        for (const LogEntry& e : log.entries()) text += e.text + "\n";
        // Counts errors and warnings together; info lines reach `text` but do not raise this
        // number.
        logged = log.count(LogLevel::Error) + log.count(LogLevel::Warning);
        return code;
    }

    engine::testing::TempDir temp_{"lowlight-hostile"};
};

// Each case goes through both paths: validation has to report the error once, and a real run has
// to refuse the same content with the same words.
TEST_F(HostileContent, WhatStopsTheGameIsOneValidationErrorNamingFileAndField) {
    struct Case {
        const char* what;
        Files files;
        std::string error;  // after the content folder
    };
    // `error` is matched as a substring, so the last case can stop before the computed size: 500 m
    // at 0.01 m per cell is 50000 cells a side, or 2.5 billion. In the NUL case the valid document
    // is 15 characters long, which puts the NUL at column 16. That text is built from a
    // `std::string`, because a plain literal would end at the NUL.
    const Case cases[] = {
        {"an agent too wide for the crowd's neighbour grid",
         {{"scenes/Boot.json",
           scene(kFloor +
                 R"(, {"id": "a", "components": [{"type": "NavMeshAgent", "radius": 1000}]})")}},
         "/scenes/Boot.json: object 'a', NavMeshAgent.radius: 1000 is out of bounds: above 0 up to "
         "50 m"},
        {"an agent taller than any level",
         {{"scenes/Boot.json",
           scene(R"({"id": "a", "components": [{"type": "NavMeshAgent", "height": 1e4}]})")}},
         "/scenes/Boot.json: object 'a', NavMeshAgent.height: 10000 is out of bounds: above 0 up "
         "to 100 m"},
        {"a particle system that would hold 1e8 particles",
         {{"scenes/Boot.json",
           scene(
               R"({"id": "p", "components": [{"type": "ParticleSystem", "maxParticles": 100000000}]})")}},
         "/scenes/Boot.json: object 'p', ParticleSystem.maxParticles: 1e+08 is out of bounds: "
         "0..100000 "
         "particles"},
        {"a particle system emitting 1e9 a second",
         {{"scenes/Boot.json",
           scene(
               R"({"id": "p", "components": [{"type": "ParticleSystem", "emissionRate": 1e9}]})")}},
         "/scenes/Boot.json: object 'p', ParticleSystem.emissionRate: 1e+09 is out of bounds: "
         "0..100000 "
         "particles/s"},
        {"a position beyond the float range",
         {{"scenes/Boot.json", scene(R"({"id": "far", "position": [1e39, 0, 0]})")}},
         "/scenes/Boot.json: object 'far', position: expected a list of 3 numbers, item 0 is "
         "beyond the "
         "float range"},
        {"a light intensity beyond the float range",
         {{"scenes/Boot.json",
           scene(R"({"id": "sun", "components": [{"type": "Light", "intensity": 1e39}]})")}},
         "/scenes/Boot.json: object 'sun', Light.intensity: expected a number within the float "
         "range"},
        {"bytes after a NUL that follows the value",
         {{"scenes/Boot.json", std::string(R"({"objects": []})") + '\0' + "{junk"}},
         "/scenes/Boot.json: line 1, column 16: a NUL byte (0x00) is not allowed in a document"},
        {"a quality.json of 50 levels",
         {{"quality.json", R"({"levels": [)" + std::string(49 * 14, ' ') + "]}"}},
         "/quality.json: \"levels\" must list exactly 6 quality levels"},
        {"an empty build list",
         {{"build.json", R"({"scenes": []})"}, {"scenes/Boot.json", scene("")}},
         "/build.json: scenes: lists no scene; the first is where the game boots"},
        {"a million objects in one file",
         {{"scenes/Boot.json", scene([] {
               // The text starts with one object and the loop adds 999999 more, which makes the
               // 1000000 that the message reports.
               std::string many = "{}";
               for (int i = 1; i < 1000000; ++i) many += ", {}";
               return many;
           }())}},
         "/scenes/Boot.json: objects: a file holds at most 100000 objects, got a list of 1000000"},
        {"a navigation setting out of range",
         {{"navigation.json", R"({"agentRadius": 99})"}},
         "/navigation.json: agentRadius: expected a number above 0 up to 10 m"},
        {"a navigation grid finer than a level can afford",
         {{"navigation.json", R"({"cellSize": 0.01})"},
          {"scenes/Boot.json", scene(R"({"id": "floor", "static": true,
                     "components": [{"type": "BoxCollider", "size": [500, 1, 500]}]})")}},
         "/scenes/Boot.json: the navigation mesh would cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the case before must go: a leftover quality.json or navigation.json would bring
        // its own error into this case.
        fs::remove_all(content());
        // Puts down a valid base first, so a case that brings just a settings file still has the
        // scene build.json lists. The case's own files then overwrite it where names match.
        write({{"scenes/Boot.json", scene("")}});
        for (auto& [name, text] : c.files) write(name, text);
        std::string text;
        EXPECT_EQ(validate(text), kExitFailed) << text;
        // Exactly one match: zero means the fault was missed or worded differently, two means it
        // was reported twice.
        EXPECT_EQ(occurrences(text, "error: " + content() + c.error), 1u) << text;
        // Needed as an argument for `run`; the count is not checked here, because a failing run is
        // expected to log.
        int logged = 0;
        EXPECT_EQ(run(1, text, logged), kExitFailed) << text;
        // The run's text holds both printed and logged output, so the message may occur more than
        // once. Its presence is enough here.
        EXPECT_NE(text.find(content() + c.error), std::string::npos) << text;
    }
}

// The counterpart of the test above: content at the edge of what is allowed has to pass validation
// and then run without a single warning.
TEST_F(HostileContent, WhatValidationPassesRunsWithoutAFault) {
    struct Case {
        const char* what;
        std::string objects;
    };
    // The values sit on the limits the other test names: radius 50, height 100, 100000 particles
    // and 100000 a second, so the upper bounds are inclusive. The two agents stand 1 m apart and
    // overlap almost fully. At 100000 a second and a lifetime of 1 s the particle system fills up
    // to its maximum.
    const Case cases[] = {
        {"a rigid body with no collider beside a collider",
         kFloor +
             R"(, {"id": "body", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}]})"},
        {"agents as wide as allowed, side by side",
         kFloor + R"(, {"id": "a", "components": [{"type": "NavMeshAgent", "radius": 50}]},
                    {"id": "b", "position": [1, 0, 0],
                     "components": [{"type": "NavMeshAgent", "radius": 50, "height": 100}]})"},
        {"a particle system at its limits",
         R"({"id": "p", "components": [{"type": "ParticleSystem", "maxParticles": 100000,
                                         "emissionRate": 100000, "startLifetime": 1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No wipe is needed between these cases, since they all write the same two files.
        write({{"scenes/Boot.json", scene(c.objects)}});
        std::string text;
        EXPECT_EQ(validate(text), kExitOk) << text;
        int logged = 0;
        EXPECT_EQ(run(2, text, logged), kExitOk) << text;
        // Stricter than the exit code: a run that ends well but logged a warning still fails the
        // test.
        EXPECT_EQ(logged, 0) << text;
    }
}

TEST_F(HostileContent, AFileOfManyBadEntriesListsFiftyAndCountsTheRest) {
    std::string objects;
    // The entries are numbers where objects belong. There are exactly 100000, the most a file may
    // hold, so the errors are about the entries and not about the length of the list.
    for (int i = 0; i < 100000; ++i) objects += i ? ", 0" : "0";
    write({{"scenes/Boot.json", scene(objects)}});
    std::string text;
    EXPECT_EQ(validate(text), kExitFailed);
    // Fifty listed entries plus the one line that counts the rest.
    EXPECT_EQ(occurrences(text, "error: "), 51u);
    // Indexes start at 0, so objects[49] is the fiftieth and last entry listed.
    EXPECT_NE(
        text.find("error: " + content() + "/scenes/Boot.json: objects[49]: expected an object"),
        std::string::npos);
    // 100000 bad entries less the 50 listed leaves 99950.
    EXPECT_NE(text.find("error: " + content() + "/scenes/Boot.json: 99950 more errors not listed"),
              std::string::npos)
        << text.substr(text.size() - 300);
}

}  // namespace
