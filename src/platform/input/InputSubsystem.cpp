#include "platform/input/InputSubsystem.h"

#include "platform/core/Application.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace engine {

ENGINE_SUBSYSTEM(InputSubsystem)

InputSubsystem::InputSubsystem() {
    Input::reset();
    actions_.quit = [] { Application::Quit(); };
}

void InputSubsystem::beginFrame() {
    if (script_)
        script_->apply(Time::unscaledTime + Time::kEpsilon,
                       actions_);  // same rounding rule as waits
    Input::beginFrame();
}

void InputSubsystem::reset() {
    script_.reset();
}

InputSubsystem& InputSubsystem::current() {
    auto* s = Runtime::current().subsystem<InputSubsystem>();
    // Only a build that left the input module out can fail this.
    ENGINE_ASSERT(s, "the runtime has no input subsystem");
    return *s;
}

void InputSubsystem::play(std::vector<InputEvent> events) {
    // The table is complete only once content is open, which is after the script was parsed.
    std::string error;
    if (!checkInputScriptNames(events, error)) Log::error(error);
    script_ = std::make_unique<ScriptedInput>(std::move(events));
}

void InputSubsystem::stopScript() {
    script_.reset();
}

void InputSubsystem::sceneActivated(const std::string& name) {
    if (script_) script_->sceneActivated(name, Time::unscaledTime);
}

bool InputSubsystem::scriptFinished() const {
    return !script_ || script_->finished();
}

}  // namespace engine
