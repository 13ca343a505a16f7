/*
 * Passes the frame loop's calls on to the immediate-mode GUI and the canvas input, and resets both
 * together.
 */
#include "platform/ui/UISubsystem.h"

#include "platform/ui/UI.h"

namespace engine {

UISubsystem::UISubsystem() {
    GUI::reset();
}

void UISubsystem::pointerEvents() {
    canvas_.frame();
}

void UISubsystem::beginGUIPass(int pass) {
    GUI::beginPass(pass);
}

void UISubsystem::endGUIPass(int pass) {
    GUI::endPass(pass);
}

void UISubsystem::reset() {
    GUI::reset();
    canvas_.reset();
}

ENGINE_SUBSYSTEM(UISubsystem)

}  // namespace engine
