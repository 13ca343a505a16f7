#pragma once
// Shared by the door tests: the flow tests' fixture (a runtime of its own, a throwaway content
// folder, key presses) with what doors need in it: an opening and a closing clip of 1 s (a
// quarter turn about y), a few silent sounds of known length, a scene built from a JSON list of
// objects, the sounds started, and stepping to a moment of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowTest.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneTestSupport.h"
#include "support/WavWriter.h"

namespace doorstest {

using Strings = std::vector<std::string>;
using flowtest::kFrame;
using flowtest::SoundLog;

constexpr double kClip = 1;  // [s] the length of "open" and "close"

class DoorsTest : public flowtest::FlowTest {
protected:
    DoorsTest() {
        clip("open", 0, 90);
        clip("close", 90, 0);
        for (auto [name, seconds] : {std::pair{"creak", 0.5},
                                     {"slam", 0.3},
                                     {"unlock", 2.0},
                                     {"rattle", 0.4},
                                     {"scream", 0.8}})
            sound(name, seconds);
    }

    // animations/FILE.json: 1 s turning the animated object (or its descendant at `path`)
    // about y from one angle to another; the state is named `state`, else after the file.
    void clip(const std::string& file, float from, float to, const std::string& path = "",
              const std::string& state = "") const {
        std::string named = state.empty() ? "" : R"("name": ")" + state + R"(", )";
        content.write("animations/" + file + ".json",
                      "{" + named + R"("curves": [{"path": ")" + path +
                          R"(", "property": "localEulerAngles.y", "keys": [[0, )" +
                          std::to_string(from) + "], [1, " + std::to_string(to) + "]]}]}");
    }
    // audio/NAME.wav: silence of that many seconds.
    void sound(const std::string& name, double seconds) const {
        const int rate = 8000;
        content.write(
            "audio/" + name + ".wav",
            testing_sound::wavFile(rate, 1, 16, 1, std::string(size_t(seconds * rate) * 2, '\0')));
    }

    // The scene "Doors" made of the objects (a JSON list body without the brackets); a fault in
    // it fails the test.
    void world(const std::string& objects) {
        EXPECT_EQ(load("Doors", R"({"objects": [)" + objects + "]}"), Strings{});
    }

    // The first object of that name, active or not; a failure when there is none.
    engine::GameObject* object(std::string_view name) const {
        engine::GameObject* go = any(name);
        if (!go) ADD_FAILURE() << "no object " << name;
        return go;
    }
    template <class T>
    T* component(std::string_view objectName) const {
        engine::GameObject* go = object(objectName);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c) ADD_FAILURE() << objectName << " has no such component";
        return c;
    }
    bool active(std::string_view name) const { return object(name)->activeSelf(); }
    // Whether the object's colliders are on (all of them: the doors switch them together).
    bool tappable(std::string_view name) const {
        auto colliders = object(name)->GetComponents<engine::Collider>();
        EXPECT_FALSE(colliders.empty()) << name;
        for (engine::Collider* c : colliders)
            if (!c->enabled()) return false;
        return true;
    }

    // Steps frames until the game clock reads at least `t` [s] (the first frame is at 0).
    void until(double t) {
        while (engine::Time::time + 1e-9 < t) rt.tick();
    }
    static double now() { return engine::Time::time; }

    SoundLog sounds;
};

}  // namespace doorstest
