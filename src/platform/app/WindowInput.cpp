/*
 * Turns an SDL scancode into the game's key code. Letters, the digits 1 to 9 and F1 to F12 are
 * mapped by their distance from the first key of their run; what falls outside those runs goes
 * through a switch that ends in KeyCode::None.
 */
#include "platform/app/WindowInput.h"

#include <SDL2/SDL_scancode.h>

namespace engine {

namespace {

// Does no range check: the caller has to make sure that `by` stays inside the run that starts at
// `first`.
KeyCode offset(KeyCode first, int by) {
    return KeyCode(int(first) + by);
}

KeyCode namedKey(int sc) {
    switch (sc) {
        // SDL places 0 after 9, so this digit cannot be reached by an offset from Alpha1 and needs
        // a case of its own.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        // Both Enter keys give the same code, so the game cannot tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace

KeyCode keyCodeForScancode(int sc) {
    // SDL numbers the letters, the digits 1..9 and F1..F12 consecutively, as the game does.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return offset(KeyCode::A, sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return offset(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return offset(KeyCode::F1, sc - SDL_SCANCODE_F1);
    return namedKey(sc);
}

}  // namespace engine
