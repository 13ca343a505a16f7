// The shake counter: one count per measuring window, the count kept across runs and scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "camera/Shake.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr Vector3 kRest{0, 0, -1};       // lying flat: 1 g
constexpr Vector3 kStrong{2.5f, 0, -1};  // well above the 1.2 g threshold

// A throwaway folder for the preferences file and level data.
struct Folder {
    std::string path;
    Folder() {
        path = (std::filesystem::temp_directory_path() /
                ("shake-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path + "/scenes");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(path + "/" + rel) << text;
    }
};

class ShakeCounter : public ::testing::Test {
protected:
    Folder data;
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        PlayerPrefs::close();
        ASSERT_TRUE(PlayerPrefs::open(data.path));
        Input::reset();
        rt = std::make_unique<Runtime>();
    }
    void TearDown() override {
        rt.reset();
        Input::reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::close();
    }
    // Quits and starts again: the old run ends, the store is read back from its file.
    void restart() {
        rt.reset();
        PlayerPrefs::close();
        ASSERT_TRUE(PlayerPrefs::open(data.path));
        rt = std::make_unique<Runtime>();
    }

    // A shake counter wired to its display, as level data would build it.
    Shake* build(UIText** text) {
        *text = GameObject::Create("Counter")->AddComponent<UIText>();
        GameObject* go = GameObject::Create("Shake");
        go->SetActive(false);  // Awake waits until the display is set
        auto* shake = go->AddComponent<Shake>();
        shake->view.counter = *text;
        go->SetActive(true);
        return shake;
    }
    // One frame in which the device reports these samples.
    void frame(std::initializer_list<Vector3> samples) {
        for (Vector3 g : samples) Input::reportAcceleration(g, 1.0f / 600);
        rt->tick();
    }
};

TEST_F(ShakeCounter, ShakesInOneWindowCountOnce) {
    UIText* text = nullptr;
    Shake* shake = build(&text);
    EXPECT_EQ(text->text(), "0");
    // Ten strong shakes spread over the first half second, then rest.
    for (int i = 0; i < 30; ++i)
        frame(i % 3 == 0 ? std::initializer_list<Vector3>{kStrong}
                         : std::initializer_list<Vector3>{kRest});
    for (int i = 0; i < 60; ++i) frame({kRest});
    EXPECT_EQ(shake->AccelerationCounter(), 1);
    EXPECT_EQ(text->text(), "1");
}

TEST_F(ShakeCounter, WindowsCountSeparatelyAndWeakMotionNever) {
    UIText* text = nullptr;
    Shake* shake = build(&text);
    // A light tilt just under the threshold, for two seconds: nothing.
    for (int i = 0; i < 120; ++i) frame({{0.6f, 0, -1}});
    EXPECT_EQ(shake->AccelerationCounter(), 0);
    // Shaking on and on for three seconds: one count per finished half-second window.
    for (int i = 0; i < 180; ++i) frame({kStrong, kStrong});
    EXPECT_GE(shake->AccelerationCounter(), 5);
    EXPECT_LE(shake->AccelerationCounter(), 6);
    EXPECT_EQ(text->text(), std::to_string(shake->AccelerationCounter()));
}

TEST_F(ShakeCounter, CountSurvivesRestartAndResetDeletesKey) {
    UIText* text = nullptr;
    build(&text)->AccelerationCounter(5);
    rt.reset();  // quitting destroys the kept counter, which writes and flushes
    {
        PrefsStore onDisk;
        ASSERT_TRUE(onDisk.open(data.path));
        EXPECT_EQ(onDisk.getInt(Shake::keyAccelerationCounter), 5);
        onDisk.close();
    }
    restart();
    Shake* shake = build(&text);
    EXPECT_EQ(shake->AccelerationCounter(), 5);
    EXPECT_EQ(text->text(), "5");

    shake->ResetCounter();
    EXPECT_EQ(text->text(), "0");
    EXPECT_FALSE(PlayerPrefs::HasKey(Shake::keyAccelerationCounter));
}

TEST_F(ShakeCounter, LaterSceneShowsTheKeptCount) {
    const char* level = R"({"objects": [
        {"name": "Counter", "components": [{"type": "UIText"}]},
        {"name": "Shake", "components": [
            {"type": "Shake", "view": {"counter": {"ref": "Counter", "component": "UIText"}}}]}]})";
    data.write("scenes/One.json", level);
    data.write("scenes/Two.json", level);
    data.write("build.json", R"({"scenes": ["One", "Two"]})");
    Assets::setContentRoot(data.path);
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneManager::loadBuildList(data.path, errors)) << errors.front();

    ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
    Shake* kept = Shake::Instance();
    ASSERT_NE(kept, nullptr);
    kept->AccelerationCounter(3);
    SceneManager::LoadScene("Two");
    rt->tick();
    rt->tick();

    EXPECT_EQ(Shake::Instance(), kept);
    std::vector<Shake*> shakes = FindObjectsOfType<Shake>();
    EXPECT_EQ(shakes.size(), 1u);
    auto* display = GameObject::Find("Counter")->GetComponent<UIText>();
    EXPECT_EQ(display->text(), "3");
    kept->AccelerationCounter(4);
    EXPECT_EQ(display->text(), "4");
}

}  // namespace
