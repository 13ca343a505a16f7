#pragma once
// The look control: a finger dragged over the touch-look area of the screen, and the mouse.
// Both become one look vector a frame, in degrees: x turns the player about the vertical
// (positive to the right), y pitches the view (positive up). The game sets the horizontal and
// vertical sensitivities (the options' look-sensitivity levels).
//
// The vector is there even while the camera ignores it, so that a held item can be turned.
//
// The mouse looks only while the pointer is locked for mouse look: a free pointer is on its way
// to a button, and its moves must not swing the view.
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class TouchLook : public Behaviour {
public:
    // Degrees per pixel of finger or mouse movement: x horizontal, y vertical. [>= 0]
    Vector2 sensitivity{0.43f, 0.33f};
    // Where a finger must go down to look (x, y, width, height in 0..1, origin bottom-left).
    Vector4 area{0.4f, 0, 0.6f, 1};
    // Pixels of pointer movement per unit of the "Mouse X" / "Mouse Y" axes.
    float mouseScale = 10;
    // A mouse pixel turns this share of what a finger pixel turns: a mouse sweeps many more
    // pixels for the same turn, so the default sensitivity gives about 0.13 degrees per mouse
    // pixel and the options' levels scale it. [>= 0]
    float mouseShare = 0.3f;
    bool useMouse = true;  // off: fingers only

    // This frame's look [degrees].
    Vector2 lookVector() const { return look_.v; }
    int lookFinger() const { return finger1_.v - 1; }  // the finger that looks, or -1

    // Both sensitivities at once (level events and the options' operations).
    void SetSensitivity(Vector2 s) { sensitivity = s; }

    void Update() override;

    ENGINE_REFLECT(TouchLook, FIELDS(sensitivity, area, mouseScale, mouseShare, useMouse))

private:
    Vector2 fingerDelta();
    Vector2 mouseDelta() const;  // [finger pixels]

    NotCopied<Vector2> look_;
    NotCopied<int> finger1_;  // id + 1 of the finger that looks; 0 = none
};

}  // namespace engine
