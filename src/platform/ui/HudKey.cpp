/*
 * Holds a key down in Input from press until release or disable.
 */
#include "platform/ui/HudKey.h"

namespace engine {

void HudKey::OnPress(bool down) {
    if (!down) {
        release();
    } else if (held_ == KeyCode::None && key != KeyCode::None) {
        // Remembered so release() lets go of this key even if key changes meanwhile.
        held_ = key;
        Input::setKey(held_, true);
    }
}

void HudKey::OnDisable() {
    release();
}

void HudKey::release() {
    if (held_ == KeyCode::None) return;
    Input::setKey(held_, false);
    held_ = KeyCode::None;
}

}  // namespace engine
