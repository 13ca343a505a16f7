#pragma once
// When the window holds the pointer for mouse look (private to the windowed front end; no SDL
// here, so the rules can be tested without a window).
//
// - A left click into a playing scene takes the pointer, once the game has seen the whole click
//   where the pointer was: a first click on an on-screen button still presses it.
// - While a panel is open (Input::panelOpen) or no player is playing, the pointer is free, so
//   clicks go where it is; when the panel closes the lock comes back.
// - Escape that neither closes nor opens a panel, or the give-back key (Tab), gives the pointer
//   back until the next click into the game: then a click reaches an on-screen button (the
//   camcorder's) where the pointer is, and takes the pointer again.
#include "platform/input/Input.h"

namespace engine {

class MouseLookLock {
public:
    // What the game is doing after a frame.
    struct Frame {
        bool playing = false;     // a first-person player is about and in control
        bool panelOpen = false;   // Input::panelOpen()
        bool buttonHeld = false;  // the game still sees the left button held
        CursorLockMode lock = CursorLockMode::None;
    };

    // The window's left-button events and Escape, as they arrive; each goes to the game too.
    void press(bool playing, CursorLockMode lock, bool panelOpen);
    void release();
    void escape(bool panelOpen);
    void giveBack();

    // After every frame: the lock the pointer should have now.
    CursorLockMode afterFrame(const Frame& f);

private:
    bool wanted_ = false;        // the player chose mouse look
    bool arming_ = false;        // a click that will take the pointer is under way
    bool released_ = false;      // ... and its release has arrived
    bool escaped_ = false;       // Escape went down since the last frame
    bool escapedPanel_ = false;  // ... while a panel was open (it closes that panel)
    bool givenBack_ = false;     // the give-back key went down since the last frame
};

}  // namespace engine
