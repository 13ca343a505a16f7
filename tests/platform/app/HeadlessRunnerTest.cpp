// The headless runner in-process: a seeded run repeats exactly, and the preferences a run
// writes are on disk when it ends.
#include "platform/app/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Stores the first random numbers of the run, so that runs can be compared.
class SeedProbe : public Behaviour {
public:
    void Start() override {
        PlayerPrefs::SetFloat("random", RandomF::value());
        PlayerPrefs::SetInt("range", RandomF::Range(0, 1000000));
    }
    ENGINE_REFLECT(SeedProbe)
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "content" / "scenes");
        std::ofstream(dir_ / "content" / "build.json") << R"({"scenes": ["Probe"]})";
        std::ofstream(dir_ / "content" / "scenes" / "Probe.json")
            << R"({"objects": [{"name": "P", "components": [{"type": "SeedProbe"}]}]})";
    }

    // The stored numbers of one run with `seed`, read back from the data folder.
    std::pair<float, int> runWithSeed(uint64_t seed) {
        RunOptions o;
        o.headless = true;
        o.contentDir = (dir_ / "content").string();
        o.dataDir =
            (dir_ / ("data" + std::to_string(seed) + "-" + std::to_string(runs_++))).string();
        o.frames = 3;
        o.seed = seed;
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(o, out, err), kExitOk) << err.str();
        EXPECT_FALSE(PlayerPrefs::store().isOpen()) << "closed at the end";
        PrefsStore stored;
        stored.open(o.dataDir);
        return {stored.getFloat("random", -1), stored.getInt("range", -1)};
    }

    engine::testing::TempDir temp_{"lowlight-runner"};
    fs::path dir_ = temp_.path();
    int runs_ = 0;
};

TEST_F(HeadlessRunnerTest, TheSameSeedGivesTheSameRun) {
    auto first = runWithSeed(5);
    auto again = runWithSeed(5);
    auto other = runWithSeed(6);
    EXPECT_GE(first.first, 0.f);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

}  // namespace
