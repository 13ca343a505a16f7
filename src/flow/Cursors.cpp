/*
 * Hides the cursor at start, then on Escape sets it to the opposite of the menu's earlier state.
 */
#include "flow/Cursors.h"

#include "platform/input/Input.h"

using namespace engine;

void Cursors::Start() {
    Input::setCursorVisible(false);
}

void Cursors::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (OnMenu* toggle = need(_OnMenu)) Input::setCursorVisible(!toggle->wasOpenBeforeEscape());
}
