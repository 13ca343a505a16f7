#pragma once
// The headless runner's timed input script: plain text, one event per line,
//   AT_SECONDS VERB ARGS...      e.g.  "2.5 hold key W 1.5"   "4 tap-object Level/Door/knob"
// '#' starts a comment; blank lines are allowed; a name or path with spaces is written in double
// quotes ("axis \"Mouse X\" 0.5"). Events may be written in any order: they are sorted by time,
// and events at the same time keep their written order.
//
// A line "scene NAME" (no time) starts a section: the times below it count from the moment the
// scene NAME becomes active, the first time it does after the section before was anchored. So a
// long walk through several levels keeps working when an earlier level gets slower or faster.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace engine {

struct InputEvent {
    enum class Verb {
        Key,
        HoldKey,
        Button,
        Axis,
        Pointer,
        Tap,
        TapObject,
        PointAt,
        LookAt,
        Move,
        Shake,
        Quit,
        Scene  // the start of a section ("scene NAME"); plays nothing
    };

    double at = 0;    // seconds of unscaled time since the run began, or since its section's scene
    int section = 0;  // 0: times from the start of the run; n: the n-th "scene" line's section
    Verb verb = Verb::Quit;
    std::string name;  // button or axis name; the scene of a Scene line
    std::string path;  // object path of tap-object, point-at and look-at
    KeyCode key = KeyCode::None;
    bool down = false;          // key and button
    float x = 0, y = 0, z = 0;  // axis value in x; pointer/tap pixels; move X Z; shake in g
    double seconds = 0;         // hold and move duration
    int line = 0;               // 1-based line of the script
};

// On failure out is left as it was and error names the first bad line and the form it expects.
bool parseInputScript(std::string_view text, std::vector<InputEvent>& out, std::string& error);

// Checks the button and axis names of a parsed script against Input's table as it is now
// (load content/input.json first). False, with the first unknown name and its line in error.
bool checkInputScriptNames(const std::vector<InputEvent>& events, std::string& error);

// What the script asks of modules above input; an empty callback is reported once and skipped
// (an empty quit falls back to Application::Quit).
struct InputActions {
    std::function<void(const std::string& path)> tapObject;
    std::function<void(const std::string& path)> pointAt;
    std::function<void(const std::string& path)> lookAt;
    std::function<void()> quit;
};

// Plays a parsed script into Input. Call apply() once per frame with the run's unscaled time,
// before Input::beginFrame(), so that what it sets is seen in the same frame.
class ScriptedInput {
public:
    explicit ScriptedInput(std::vector<InputEvent> events);

    // Applies every event due at `now` and every release that has come due: a held key lets go
    // and a move stops at the first frame at or after its end.
    void apply(double now, InputActions& actions);
    // True once every event has been applied and no hold or move is still running.
    bool finished() const;
    // The scene NAME became active at `now`: anchors the next section waiting for that scene.
    void sceneActivated(const std::string& name, double now);

private:
    struct Release {
        double at;
        KeyCode key;  // None for the end of a move
    };

    void applyEvent(const InputEvent& e, double at, double now, InputActions& actions);
    void schedule(Release r);
    void runReleases(double now);
    void callAction(const std::function<void(const std::string&)>& action, const std::string& path,
                    bool& warned, const char* message);

    std::vector<InputEvent> events_;  // sorted by section, then time
    struct Section {
        std::string scene;
        double start = -1;         // unscaled time its scene became active; < 0 until then
        size_t next = 0, end = 0;  // its events still to play: events_[next, end)
    };
    std::vector<Section> sections_;  // [0] is the run itself, anchored at 0
    size_t nextSection_ = 1;         // the first section still waiting for its scene
    std::vector<Release> releases_;
    double lastApply_ = -1;  // time of the previous apply(), for accelerometer sample intervals
    bool warnedTap_ = false, warnedPoint_ = false, warnedLook_ = false;
};

}  // namespace engine
