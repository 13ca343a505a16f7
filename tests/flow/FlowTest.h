#pragma once
// Shared by the flow tests: a runtime of its own, a throwaway content folder with a build
// list, a throwaway data folder (photos) and empty in-memory preferences, and the fader's
// class-wide values back at their start-of-run state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FadeInOut.h"
#include "platform/core/Application.h"
#include "platform/core/Observe.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestSupport.h"

namespace flowtest {

using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;  // [s] one headless frame

// "clip@volume" of every sound started while it lives.
class SoundLog {
public:
    SoundLog() {
        token_ = engine::observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float volume) {
                played.push_back(clip + "@" + std::to_string(volume));
            });
    }
    ~SoundLog() { engine::observe::soundStarted().remove(token_); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;
    Strings played;

private:
    int token_ = 0;
};

class FlowTest : public scenetest::SceneTest {
protected:
    FlowTest() {
        FadeInOut::fadeSpeed = 0.3f;
        FadeInOut::alpha = 1;
        FadeInOut::fadeDir = -1;
        engine::Application::setPersistentDataPath(dataDir());
        engine::PlayerPrefs::DeleteAll();
    }
    ~FlowTest() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Application::reset();  // back to the default data folder, quit flag cleared
    }

    // Inside the content folder, so it goes with it; not created until something writes there.
    std::string dataDir() const { return content.dir() + "/data"; }

    // scenes/NAME.json holding the given objects (a JSON list body without the brackets).
    void scene(const std::string& name, const std::string& objects) {
        content.write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }
    void buildList(const std::string& namesJson) {
        content.write("build.json", R"({"scenes": )" + namesJson + "}");
        Strings errors;
        engine::SceneManager::loadBuildList(content.dir(), errors);
        EXPECT_EQ(errors, Strings{});
    }
    void boot(const std::string& name) { ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name)); }
    // The first object of that name, active or not (GameObject::Find sees active ones only).
    engine::GameObject* any(std::string_view name) const {
        for (engine::GameObject* go : rt.objects())
            if (go->name() == name) return go;
        return nullptr;
    }
    static std::string active() { return engine::SceneManager::GetActiveScene().name; }

    // Steps frames until the active scene is another one; the game time that took [s], or a
    // negative number when it stayed for `limit` seconds.
    double secondsUntilSceneChange(double limit) {
        const std::string from = active();
        const double t0 = engine::Time::time;
        while (engine::Time::time - t0 < limit) {
            rt.tick();
            if (active() != from) return engine::Time::time - t0;
        }
        return -1;
    }
    static int frames(double seconds) { return int(seconds * 60 + 0.5); }
    // A key pressed for one frame and released the next.
    void press(engine::KeyCode k) {
        engine::Input::setKey(k, true);
        rt.tick();
        engine::Input::setKey(k, false);
        rt.tick();
    }
};

}  // namespace flowtest
