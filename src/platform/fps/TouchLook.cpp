/*
 * Turns finger drags and locked-mouse motion into one look vector a frame. fingerDelta() follows
 * one finger at a time and skips the one PlayerInput steers with. mouseDelta() converts axis units
 * to finger pixels, so Update can add the two and apply the sensitivity once.
 */
#include "platform/fps/TouchLook.h"

#include <algorithm>

#include "platform/fps/FpsUtility.h"
#include "platform/fps/PlayerInput.h"
#include "platform/input/Input.h"

namespace engine {

namespace {
// The steering finger is the joystick's; it never also looks.
int joystickFinger(const Component& c) {
    const PlayerInput* in = c.GetComponent<PlayerInput>();
    return in ? in->joystickFinger() : -1;
}
}  // namespace

Vector2 TouchLook::fingerDelta() {
    int steering = joystickFinger(*this);
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == steering) continue;
        bool mine = finger1_.v == t.fingerId + 1;
        if (!mine && finger1_.v == 0 && t.phase == TouchPhase::Began &&
            inScreenArea(area, t.position)) {
            finger1_.v = t.fingerId + 1;
            mine = true;
        }
        if (!mine) continue;
        // The finger is let go, but its last movement is still returned below, so the end of a
        // drag counts.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) finger1_.v = 0;
        return t.phase == TouchPhase::Began ? Vector2::zero : t.deltaPosition;
    }
    finger1_.v = 0;  // the finger is gone without an end (a reset)
    return Vector2::zero;
}

Vector2 TouchLook::mouseDelta() const {
    if (!useMouse || Input::lockState() != CursorLockMode::Locked) return Vector2::zero;
    Vector2 axes{Input::GetAxisRaw("Mouse X"), Input::GetAxisRaw("Mouse Y")};
    // By default one axis unit is 10 * 0.3 = 3 finger pixels, which is 1.29 degrees horizontally
    // at 0.43.
    return axes * (mouseScale * std::max(0.f, mouseShare));
}

void TouchLook::Update() {
    look_.v = Vector2::Scale(fingerDelta() + mouseDelta(), sensitivity);
}

}  // namespace engine
