#pragma once
// From the window's keys to the game's key codes (private to the windowed front end).
#include "platform/input/Input.h"

namespace engine {

// The game's key for an SDL scancode (by position on the keyboard, so W A S D stay where they
// are on any layout); KeyCode::None for keys the game does not know.
KeyCode keyCodeForScancode(int scancode);

}  // namespace engine
