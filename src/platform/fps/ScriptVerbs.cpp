// The input script's tap-object and look-at act through physics (taps reach colliders through
// the cameras; look-at turns the "MainCamera" view and its parent, which PlayerCamera then
// keeps). Input cannot know physics, so the wiring lives here, in the module that knows both.
#include "platform/core/Runtime.h"
#include "platform/input/InputSubsystem.h"
#include "platform/physics/Physics.h"

namespace engine {

namespace {

class ScriptVerbsSubsystem final : public Subsystem {
public:
    const char* name() const override { return "fps-script-verbs"; }
    int order() const override { return -1001; }  // just before input plays the script
    void beginFrame() override {
        if (wired_) return;
        auto* input = Runtime::current().subsystem<InputSubsystem>();
        if (!input) return;
        InputActions& a = input->actions();
        // Left alone when a front end set its own.
        if (!a.tapObject) a.tapObject = [](const std::string& path) { Physics::tapObject(path); };
        if (!a.lookAt) a.lookAt = [](const std::string& path) { Physics::lookAt(path); };
        wired_ = true;
    }

private:
    bool wired_ = false;
};

}  // namespace

ENGINE_SUBSYSTEM(ScriptVerbsSubsystem)

}  // namespace engine
