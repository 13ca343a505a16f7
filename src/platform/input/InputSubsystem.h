#pragma once
// Input's place in the frame loop: at the input phase, the attached script (if any) plays what
// is due at the current unscaled time, then Input::beginFrame() makes it this frame's state.
// A new runtime starts with fresh input (Input::reset() when the subsystem is made).
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/input/InputScript.h"

namespace engine {

class InputSubsystem final : public Subsystem {
public:
    InputSubsystem();
    const char* name() const override { return "input"; }
    int order() const override { return -1000; }  // before anything that reads input
    void beginFrame() override;
    void reset() override;

    // The subsystem of the current runtime.
    static InputSubsystem& current();

    // Plays `events` from now on (replacing any script already attached). Event times are
    // seconds of unscaled time since the run began (Time::unscaledTime). An unknown button or
    // axis name is logged as an error naming its line (checkInputScriptNames); the rest plays.
    void play(std::vector<InputEvent> events);
    void stopScript();
    bool hasScript() const { return script_ != nullptr; }
    // True when no script is attached or the attached one has nothing left to do.
    bool scriptFinished() const;
    // The scene manager's notice that NAME became active: anchors the script's "scene" sections.
    void sceneActivated(const std::string& name);

    // What the script's tap-object, look-at and quit do. quit calls Application::Quit();
    // tap-object and look-at are empty until the modules that can do them (physics, camera) set
    // them; until then the script warns once and skips them.
    InputActions& actions() { return actions_; }

private:
    std::unique_ptr<ScriptedInput> script_;
    InputActions actions_;
};

}  // namespace engine
