#pragma once
// Shared by the flow tests: a runtime of its own, a throwaway content folder with a build
// list, and the fader's class-wide values back at their start-of-run state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FadeInOut.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestSupport.h"

namespace flowtest {

using Strings = std::vector<std::string>;

class FlowTest : public scenetest::SceneTest {
protected:
    FlowTest() {
        FadeInOut::fadeSpeed = 0.3f;
        FadeInOut::alpha = 1;
        FadeInOut::fadeDir = -1;
    }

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
};

}  // namespace flowtest
