#pragma once
// Shared by the settings tests: the flow fixture, objects placed from JSON, and helpers for the
// shown-or-hidden objects that most settings components drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flow/FlowTest.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneLoader.h"

namespace settingstest {

using Strings = std::vector<std::string>;

using flowtest::SoundLog;  // "clip@volume" of every sound started while it lives

// Objects named after each entry, each starting the other way round from how a step is
// expected to leave it (hidden when `expectedShown` lists it), so a step that does nothing
// shows up.
inline std::string flipped(const Strings& names, const Strings& expectedShown) {
    std::string out;
    for (const std::string& n : names) {
        const bool expected =
            std::find(expectedShown.begin(), expectedShown.end(), n) != expectedShown.end();
        out += R"(, {"id": ")" + n + R"(", "active": )" + (expected ? "false" : "true") + "}";
    }
    return out;
}
// "field": {"ref": "field"} for each name, to point the fields at objects of the same name.
inline std::string refs(const Strings& names) {
    std::string out;
    for (const std::string& n : names) out += R"(, ")" + n + R"(": {"ref": ")" + n + R"("})";
    return out;
}

// The flow fixture (runtime, content folder, build list, preferences, fader) with the screen back
// at its default too.
class SettingsTest : public flowtest::FlowTest {
protected:
    SettingsTest() { engine::Screen::reset(); }
    ~SettingsTest() override { engine::Screen::reset(); }

    // Builds the objects (a JSON list body without the brackets) into the running scene: they
    // get Awake now and Start on the next frame.
    void add(const std::string& objects) {
        Strings errors;
        engine::SceneLoader::loadText(R"({"objects": [)" + objects + "]}", "test.json", errors);
        ASSERT_EQ(errors, Strings{});
    }
    bool shown(std::string_view name) const {
        engine::GameObject* go = any(name);
        EXPECT_NE(go, nullptr) << name;
        return go && go->activeSelf();
    }
    // The names among `names` whose objects are active.
    Strings shownOf(const Strings& names) const {
        Strings out;
        for (const std::string& n : names)
            if (shown(n)) out.push_back(n);
        return out;
    }
    template <class T>
    T* on(std::string_view name) const {
        engine::GameObject* go = any(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) rt.tick();
    }

    std::unique_ptr<engine::AudioClip> touch = engine::AudioClip::Create("touch", 4410, 1, 44100);
    SoundLog sounds;
};

}  // namespace settingstest
