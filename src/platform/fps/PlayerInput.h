#pragma once
// What the player's hands ask for this frame: a move (keys W/A/S/D or the arrow keys, the
// scripted "move", the touch joystick, the on-screen forward button), running (Shift or the
// on-screen run button), and the two switches that the game flips to take control away. While
// a panel is open (the pause menu, a close-up) the player holds still as if they were off.
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class PlayerInput : public Behaviour {
public:
    bool allowGameplayInput = true;  // off: no walking or running (looking is the camera's)
    bool allowInteraction = true;    // off: the interact control does nothing
    // The touch joystick: a finger that goes down inside this part of the screen (x, y, width,
    // height in 0..1 of the screen, origin bottom-left) steers; `joystickRadius` pixels off
    // its start point is a full move.
    Vector4 joystickArea{0, 0, 0.4f, 0.6f};
    float joystickRadius = 80;  // [px, > 0]

    // This frame's wish, before the switches: x right, y forward, length at most 1.
    Vector2 moveInput() const { return move_.v; }
    bool runInput() const { return run_.v; }
    // The same as seen by the controller: zero and false while gameplay input is off.
    Vector2 move() const { return gameplay() ? move_.v : Vector2::zero; }
    bool running() const { return gameplay() && run_.v; }
    // The finger that steers, or -1.
    int joystickFinger() const { return joystickFinger1_.v - 1; }

    // On-screen buttons (level events): held from the press to the release.
    void SetRunHeld(bool held) { runHeld = held; }
    void SetForwardHeld(bool held) { forwardHeld = held; }
    bool runHeld = false, forwardHeld = false;

    void Update() override;

    ENGINE_REFLECT(PlayerInput,
                   FIELDS(allowGameplayInput, allowInteraction, joystickArea, joystickRadius,
                          runHeld, forwardHeld),
                   OPS(SetRunHeld, SetForwardHeld))

private:
    Vector2 readJoystick();
    bool gameplay() const;

    NotCopied<Vector2> move_;
    NotCopied<bool> run_;
    NotCopied<int> joystickFinger1_;    // the steering finger's id + 1; 0 = none
    NotCopied<Vector2> joystickStart_;  // where it went down [px]
};

}  // namespace engine
