/*
 * Merges keys, held buttons and the touch joystick into one move and one run flag a frame. Update
 * stores the raw wish, and gameplay() gates it only when it is read. readJoystick() follows a
 * single finger from press to release.
 */
#include "platform/fps/PlayerInput.h"

#include "platform/fps/FpsUtility.h"
#include "platform/input/Input.h"

namespace engine {

Vector2 PlayerInput::readJoystick() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        bool mine = joystickFinger1_.v == t.fingerId + 1;
        if (!mine && joystickFinger1_.v == 0 && t.phase == TouchPhase::Began &&
            inScreenArea(joystickArea, t.position)) {
            joystickFinger1_.v = t.fingerId + 1;
            joystickStart_.v = t.position;
            mine = true;
        }
        if (!mine) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
        float radius = joystickRadius > 0 ? joystickRadius : 1;
        // With a radius of 80, a finger 40 px right of its start gives (0.5, 0).
        return Vector2::ClampMagnitude((t.position - joystickStart_.v) * (1 / radius), 1);
    }
    // Reached when the finger has lifted or left the touch list; a new press can then claim the
    // joystick.
    joystickFinger1_.v = 0;
    return Vector2::zero;
}

bool PlayerInput::gameplay() const {
    return allowGameplayInput && !Input::panelOpen();
}

void PlayerInput::Update() {
    Vector2 keys{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    if (forwardHeld) keys.y += 1;
    move_.v = Vector2::ClampMagnitude(keys + readJoystick(), 1);
    run_.v = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) || runHeld;
}

}  // namespace engine
