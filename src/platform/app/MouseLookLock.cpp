#include "platform/app/MouseLookLock.h"

namespace engine {

void MouseLookLock::press(bool playing, CursorLockMode lock, bool panelOpen) {
    if (playing && !panelOpen && lock == CursorLockMode::None) arming_ = true;
}

void MouseLookLock::release() {
    if (arming_) released_ = true;
}

void MouseLookLock::escape(bool panelOpen) {
    escaped_ = true;
    escapedPanel_ = escapedPanel_ || panelOpen;
}

void MouseLookLock::giveBack() {
    givenBack_ = true;
}

CursorLockMode MouseLookLock::afterFrame(const Frame& f) {
    bool play = f.playing && !f.panelOpen;
    // A lock the game took for itself comes back after a panel too.
    if (f.lock == CursorLockMode::Locked && play) wanted_ = true;
    if (givenBack_ || (escaped_ && !escapedPanel_ && !f.panelOpen))
        wanted_ = arming_ = released_ = false;
    escaped_ = escapedPanel_ = givenBack_ = false;
    // The game has routed the click at the free pointer: now the pointer may go.
    if (arming_ && released_ && !f.buttonHeld) {
        arming_ = released_ = false;
        if (play) wanted_ = true;
    }
    if (wanted_ && play) return CursorLockMode::Locked;
    return f.lock == CursorLockMode::Locked ? CursorLockMode::None : f.lock;
}

}  // namespace engine
