#pragma once
// Shared by the puzzle tests: a runtime of its own over a throwaway content folder with short
// sounds, a plain material and the cutter's clip, a record of the sounds started and helpers to
// step game time and to put the pointer on an object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Observe.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneTestSupport.h"
#include "support/WavWriter.h"

namespace puzzletest {

using Strings = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60;  // [s] one headless frame

// Each sound started while it lives: its clip and the game time it started at.
class SoundLog {
public:
    struct Played {
        std::string clip;
        double at;
        float volume;
    };
    SoundLog() {
        token_ = engine::observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float volume) {
                played.push_back({clip, engine::Time::time, volume});
            });
    }
    ~SoundLog() { engine::observe::soundStarted().remove(token_); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    int count(const std::string& clip) const {
        int n = 0;
        for (const Played& p : played) n += p.clip == clip;
        return n;
    }
    std::vector<double> times(const std::string& clip) const {
        std::vector<double> out;
        for (const Played& p : played)
            if (p.clip == clip) out.push_back(p.at);
        return out;
    }
    std::vector<Played> played;

private:
    int token_ = 0;
};

class PuzzleTest : public scenetest::SceneTest {
protected:
    PuzzleTest() {
        engine::Input::reset();
        for (const char* clip : {"cut", "beep", "fail", "unlock", "locked", "open", "click",
                                 "reset", "turn", "door_open", "door_close", "touch"})
            content.write(std::string("audio/") + clip + ".wav",
                          testing_sound::wavFile(8000, 1, 16, 1, std::string(800, '\0')));
        content.write("materials/Plain.json", R"({"shader": "Diffuse"})");
        // A cutter that closes over 1 s and holds the end: the clip the bomb plays both ways.
        content.write("animations/SnipSnip.json",
                      R"({"wrapMode": "ClampForever", "curves": [{"path": "Blade",
                          "property": "localEulerAngles.z", "keys": [[0, 0], [1, 40]]}]})");
        content.write(
            "animations/Open.json",
            R"({"curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 1]]}]})");
        content.write(
            "animations/Close.json",
            R"({"curves": [{"property": "localPosition.y", "keys": [[0, 1], [0.5, 0]]}]})");
    }
    ~PuzzleTest() override {
        engine::Input::reset();
        engine::Application::reset();  // a test may play on a phone
    }

    void loadScene(const std::string& objects) {
        ASSERT_EQ(load("room", R"({"objects": [)" + objects + "]}"), Strings{});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick();
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    // Steps until `done` holds; the game time it took, or -1 after `limit` seconds.
    double secondsUntil(const std::function<bool()>& done, double limit) {
        const double t0 = engine::Time::time;
        while (engine::Time::time - t0 < limit) {
            rt.tick();
            if (done()) return engine::Time::time - t0;
        }
        return -1;
    }
    // The pointer on the screen point where `camera` sees `world`.
    static void pointAt(const engine::Camera& camera, engine::Vector3 world) {
        engine::Vector3 p = camera.WorldToScreenPoint(world);
        engine::Input::setPointer(p.x, p.y);
    }
    // The first object of that name, active or not.
    engine::GameObject* any(std::string_view name) const {
        for (engine::GameObject* go : rt.objects())
            if (go->name() == name && !go->destroying()) return go;
        return nullptr;
    }

    SoundLog sounds;
};

}  // namespace puzzletest
