#pragma once
// Shared by the story tests: one story component on an object of its own, every object, camera,
// audio source and clip field wired to something of its name, and a recorder of what changes
// while it plays, as a timeline of events at game times:
//
//   "3.5 Label1+ | 10.5 Label1- Label2+ | 90.6 Pause#+ TextClose>"
//
// NAME+ / NAME- an object (or a camera) switched on / off, NAME#+ / NAME#- its collider made
// touchable / untouchable, NAME> an animation clip played on an object, NAME! a sound clip
// started, NAME@ an object's animator started, NAME~ a camera's VHS-tape look switched on,
// NAME* an object destroyed ("run" is the component's own object), scene=NAME a scene active. Clips
// are named after their fields: animation clips last 0.5 s, sounds 1 s.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flow/FlowTest.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "support/WavWriter.h"

namespace storytest {

using Strings = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;
constexpr float kClipLength = 0.5f;   // [s] of every animation clip
constexpr float kSoundLength = 1.0f;  // [s] of every sound clip

struct Event {
    double at;  // [s] from the start
    std::string what;
};
using Timeline = std::vector<Event>;

// "t a b | t c" into events.
inline Timeline parseTimeline(const std::string& text) {
    Timeline out;
    std::istringstream groups(text);
    for (std::string group; std::getline(groups, group, '|');) {
        std::istringstream words(group);
        double at = 0;
        if (!(words >> at)) continue;
        for (std::string w; words >> w;) out.push_back({at, w});
    }
    return out;
}

inline std::string describe(const Timeline& t) {
    std::ostringstream s;
    for (const Event& e : t) s << "\n  " << e.at << " " << e.what;
    return s.str();
}

// Every expected event happened within `tolerance` of its time, and nothing else happened.
inline ::testing::AssertionResult sameTimeline(const Timeline& expected, Timeline recorded,
                                               double tolerance = 2.5 * kFrame) {
    Timeline missing;
    for (const Event& e : expected) {
        auto hit = std::find_if(recorded.begin(), recorded.end(), [&](const Event& r) {
            return r.what == e.what && std::abs(r.at - e.at) <= tolerance;
        });
        if (hit == recorded.end())
            missing.push_back(e);
        else
            recorded.erase(hit);
    }
    if (missing.empty() && recorded.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "missing:" << describe(missing) << "\nunexpected:" << describe(recorded);
}

class StoryTest : public flowtest::FlowTest {
protected:
    // The component `type` on the inactive object "run", with `extra` level-data fields (",
    // "f": v" form) and every reference field wired; `initially` sets start states in the
    // timeline's notation ("CameraOFF+ Pause#- PlayerCamera-"). Objects start inactive with
    // their colliders on, cameras and audio sources enabled. Other objects go in `more` (a JSON
    // list body).
    //
    // Every object is kept across scene loads, so only the story's own teardown removes one;
    // the scenes the story loads are empty ones in the build list, unless `listed` is false.
    void setUp(const std::string& type, const std::string& initially = "",
               const std::string& extra = "", const std::string& more = "", bool listed = true) {
        const engine::TypeInfo* info = engine::Registry::find(type);
        ASSERT_NE(info, nullptr) << type;
        std::string objects, fields;
        for (const engine::FieldInfo* f : info->allFields())
            if (!unset.count(f->name)) wire(*f, objects, fields);
        scene("Story", objects + more +
                           R"({"id": "run", "active": false, "components": [{"type": ")" + type +
                           "\"" + fields + extra + "}]}");
        std::string build = R"(["Story")";
        for (const char* next : kStoryScenes) {
            scene(next, "");
            if (listed) build += R"(, ")" + std::string(next) + "\"";
        }
        buildList(build + "]");
        boot("Story");
        rt.tick();
        run = any("run");
        ASSERT_NE(run, nullptr);
        component = run->GetComponent<engine::Behaviour>();
        for (const Event& e : parseTimeline("0 " + initially)) apply(e.what);
        watchAll();
        sounds_ = engine::observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float) {
                recorded.push_back({engine::Time::time - t0_, clip + "!"});
            });
    }
    ~StoryTest() override { engine::observe::soundStarted().remove(sounds_); }

    // Switches "run" on and plays for `seconds`, calling the operations of `calls` ("0 Brake |
    // 5 Brake") at their times, once "run" has started.
    void play(double seconds, const std::string& calls = "") {
        Timeline due = parseTimeline(calls);
        run->SetActive(true);
        snapshot(watched_.back());  // "run" itself: what counts is what it switches
        t0_ = engine::Time::time + kFrame;
        for (size_t next = 0;;) {
            rt.tick();
            record();
            const double now = engine::Time::time - t0_;
            if (now > seconds) break;
            for (; next < due.size() && due[next].at <= now + 1e-9; ++next)
                if (runRef) run->SendMessage(due[next].what);
        }
    }

    // The scenes the story's components load, and one a level data names.
    static constexpr const char* kStoryScenes[] = {
        "Load2",      "Load3",      "Load4",       "Load5",      "LoadLevel2",
        "LoadLevel3", "LoadLevel4", "LoadLevel5",  "LoadLevel6", "LoadLevel7",
        "LoadLevel8", "LoadLevel9", "LoadLevel10", "DayDown",    "Sinema",
        "Brifing",    "TheEND",     "Dead2",       "Next"};

    std::set<std::string> unset;  // fields setUp leaves unset
    engine::GameObject* run = nullptr;
    engine::Ref<engine::GameObject> runRef;
    engine::Behaviour* component = nullptr;
    Timeline recorded;

private:
    struct Watched {
        std::string name;
        engine::Ref<engine::GameObject> object;
        bool active = false, touchable = true, cameraOn = true, animating = false, vhs = false;
        bool gone = false;
        engine::AnimationClip* clip = nullptr;
    };

    void wire(const engine::FieldInfo& f, std::string& objects, std::string& fields) {
        using namespace engine;
        const std::string& n = f.name;
        // Cameras and sources stay on: what the story switches is their component.
        auto object = [&](const std::string& components, bool active = true) {
            objects += R"({"id": ")" + n + R"(", "active": )" + (active ? "true" : "false") +
                       R"(, "components": [)" + components + "]},";
        };
        if (f.ops == &FieldTraits<Ref<GameObject>>::ops) {
            object(R"({"type": "BoxCollider"}, {"type": "Animation"},
                      {"type": "Animator", "enabled": false})",
                   false);
            fields += R"(, ")" + n + R"(": {"ref": ")" + n + R"("})";
        } else if (f.ops == &FieldTraits<Ref<Camera>>::ops) {
            object(R"({"type": "Camera"}, {"type": "VHSEffect", "enabled": false})");
            fields += R"(, ")" + n + R"(": {"ref": ")" + n + R"(", "component": "Camera"})";
        } else if (f.ops == &FieldTraits<Ref<AudioSource>>::ops) {
            object(R"({"type": "AudioSource", "playOnAwake": false})");
            fields += R"(, ")" + n + R"(": {"ref": ")" + n + R"(", "component": "AudioSource"})";
        } else if (f.ops == &FieldTraits<Ref<AnimationClip>>::ops) {
            content.write("animations/" + n + ".json",
                          R"({"curves": [{"property": "localPosition.y", "keys": [[0, 0], [)" +
                              std::to_string(kClipLength) + ", 1]]}]}");
            fields += R"(, ")" + n + R"(": ")" + n + R"(")";
        } else if (f.ops == &FieldTraits<Ref<AudioClip>>::ops) {
            content.write("audio/" + n + ".wav",
                          testing_sound::wavFile(
                              8000, 1, 16, 1, std::string(size_t(8000 * 2 * kSoundLength), '\0')));
            fields += R"(, ")" + n + R"(": ")" + n + R"(")";
        }
    }

    void watchAll() {
        runRef = run;
        for (engine::GameObject* go : rt.objects()) {
            if (go->transform()->parent()) continue;
            engine::DontDestroyOnLoad(go);
            if (go == run) continue;
            watched_.push_back({go->name(), go});
            snapshot(watched_.back());
        }
        watched_.push_back({"run", run});
        snapshot(watched_.back());
    }
    static void snapshot(Watched& w) {
        engine::GameObject* go = w.object.get();
        w.active = go->activeSelf();
        if (auto* c = go->GetComponent<engine::Collider>()) w.touchable = c->enabled();
        if (auto* c = go->GetComponent<engine::Camera>()) w.cameraOn = c->enabled();
        if (auto* a = go->GetComponent<engine::Animation>()) w.clip = a->clip.get();
        if (auto* a = go->GetComponent<engine::Animator>()) w.animating = a->enabled();
        if (auto* v = go->GetComponent<engine::VHSEffect>()) w.vhs = v->enabled();
    }
    void apply(const std::string& token) {
        const char kind = token.back();
        const bool touch = token.size() > 2 && token[token.size() - 2] == '#';
        const std::string name = token.substr(0, token.size() - (touch ? 2 : 1));
        engine::GameObject* go = any(name);
        ASSERT_NE(go, nullptr) << token;
        if (touch)
            go->GetComponent<engine::Collider>()->setEnabled(kind == '+');
        else if (auto* cam = go->GetComponent<engine::Camera>())
            cam->setEnabled(kind == '+');
        else
            go->SetActive(kind == '+');
    }
    void record() {
        const double at = engine::Time::time - t0_;
        auto note = [&](const std::string& what) { recorded.push_back({at, what}); };
        if (active() != scene_) note("scene=" + (scene_ = active()));
        for (Watched& w : watched_) {
            if (w.gone) continue;
            engine::GameObject* go = w.object.get();
            if (!go) {
                w.gone = true;
                note(w.name + "*");
                continue;
            }
            Watched now = w;
            snapshot(now);
            if (now.active != w.active) note(w.name + (now.active ? "+" : "-"));
            if (now.touchable != w.touchable) note(w.name + (now.touchable ? "#+" : "#-"));
            if (now.cameraOn != w.cameraOn) note(w.name + (now.cameraOn ? "+" : "-"));
            if (now.clip != w.clip && now.clip) note(now.clip->name + ">");
            if (now.animating && !w.animating) note(w.name + "@");
            if (now.vhs && !w.vhs) note(w.name + "~");
            w = now;
        }
    }

    std::vector<Watched> watched_;
    std::string scene_ = "Story";
    double t0_ = 0;
    int sounds_ = 0;
};

}  // namespace storytest
