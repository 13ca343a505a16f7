/*
 * Disables the player's controller and frees the cursor while enabled; stopped_ remembers which
 * controller to re-enable, so one that was already off stays off.
 */
#include "interaction/NotebookPointer.h"

#include "platform/input/Input.h"

using namespace engine;

void NotebookPointer::OnEnable() {
    auto* player = FindObjectOfType<FirstPersonController>();  // enabled ones only
    if (player) player->setEnabled(false);
    stopped_ = player;
    Input::setLockState(CursorLockMode::None);
    Input::setCursorVisible(true);
}

void NotebookPointer::OnDisable() {
    if (FirstPersonController* player = stopped_.get()) player->setEnabled(true);
    stopped_.reset();
}
