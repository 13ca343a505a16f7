#pragma once
// The windowed front end: what `lowlight` without --headless runs.
#include <iosfwd>

#include "platform/app/CommandLine.h"

namespace engine {

// Plays the game in a window on the real clock, capped by the game's target frame rate, until
// the window closes, the game quits, or --frames / --seconds are used up; --screenshot FILE
// writes a PNG of the last frame. With no display it says so on `err` and runs headless,
// playing CONTENT/demo/walkthrough.input when no --input is given and that file exists.
// Returns an AppExit code: 1 also when the window or OpenGL 3.3 cannot be had (one line on
// `err` naming what was found).
int runWindowed(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace engine
