// The example content's components: the timed boot step and the key counter.
#include "platform/app/DemoSteps.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {

// Fixture for scenes loaded from text or from a content folder. The preferences store, log
// printing and input are shared by the whole process, so they are put back after each test, and
// the store is also closed beforehand in case an earlier test left it open.
class DemoStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::close();
        Log::setPrintEnabled(false);
    }
    void TearDown() override {
        PlayerPrefs::close();
        Log::setPrintEnabled(true);
        Input::reset();
    }
    void load(const char* text) {
        std::vector<std::string> errors;
        // A failed ASSERT leaves only this helper and not the calling test, which goes on with
        // whatever was loaded.
        ASSERT_TRUE(SceneLoader::loadText(text, "test.json", errors))
            << (errors.empty() ? "" : errors[0]);
    }
    Runtime rt;
    LogCapture log;
};

TEST_F(DemoStepsTest, SequenceWaitsItsGameTimeThenStoresLogsAndLoadsTheNextScene) {
    engine::testing::TempDir temp("lowlight-demo");
    std::filesystem::path dir = temp.path();
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["First", "Next"]})";
    std::ofstream(dir / "scenes" / "First.json") << R"({"objects": [{"name": "Boot",
        "components": [{"type": "DemoSequence", "wait": 0.5, "prefKey": "booted",
                        "prefValue": 7, "message": "boot done", "nextScene": "Next"}]}]})";
    std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": [{"name": "Marker"}]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(openContent(dir.string(), errors)) << errors[0];
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    Time::timeScale = 2;  // the wait is in scaled time: 0.5 s pass in 0.25 s of frames

    // 0.2 s of frames is 0.4 s of scaled time, still short of the 0.5 s wait.
    rt.runFor(0.2);
    EXPECT_FALSE(PlayerPrefs::HasKey("booted"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    // Now 0.26 s of frames, or 0.52 s scaled, so the wait is over.
    rt.runFor(0.06);
    EXPECT_EQ(PlayerPrefs::GetInt("booted"), 7);
    EXPECT_EQ(log.texts(LogLevel::Info), (std::vector<std::string>{"boot done"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
    // The boot object went with its scene: the next scene replaces the first and is not added to
    // it.
    EXPECT_EQ(GameObject::Find("Boot"), nullptr);
}

TEST_F(DemoStepsTest, SequenceWithoutANextSceneStaysAndMarksItselfDone) {
    load(R"({"objects": [{"name": "Boot", "components": [{"type": "DemoSequence", "wait": 0}]}]})");
    auto* seq = GameObject::Find("Boot")->GetComponent<DemoSequence>();
    rt.runFrames(2);  // Start on frame 1, a wait of 0 lasts until the next frame
    EXPECT_TRUE(seq->done);
    // The scene text names no key or value, so these are the component's own defaults.
    EXPECT_EQ(PlayerPrefs::GetInt("demo.booted"), 1);
    // Leaving out the next scene is a valid setup and must not be logged as an error.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(DemoStepsTest, KeyCounterCountsEachPressOnceAndFlipsItsTarget) {
    load(R"({"objects": [{"name": "Room", "children": [{"name": "Lamp"}],
        "components": [{"type": "DemoKeyCounter", "key": "E", "prefKey": "presses",
                        "message": "pressed", "toggle": {"ref": "Room/Lamp"}}]}]})");
    GameObject* lamp = GameObject::Find("Room/Lamp");
    ASSERT_NE(lamp, nullptr);
    // One frame with the key up before the first press.
    rt.tick();
    Input::setKey(KeyCode::E, true);
    rt.runFrames(3);  // held: one press
    EXPECT_EQ(PlayerPrefs::GetInt("presses"), 1);
    EXPECT_FALSE(lamp->activeSelf());
    Input::setKey(KeyCode::E, false);
    // A frame with the key released has to pass, so that the next setKey is a new press and not
    // the old one still held.
    rt.tick();
    Input::setKey(KeyCode::E, true);
    Input::setKey(KeyCode::Space, true);  // another key counts for nothing
    rt.tick();
    EXPECT_EQ(PlayerPrefs::GetInt("presses"), 2);
    // The first press switched the lamp off, the second switches it back on.
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(log.texts(LogLevel::Info), (std::vector<std::string>{"pressed 1", "pressed 2"}));
}

}  // namespace
