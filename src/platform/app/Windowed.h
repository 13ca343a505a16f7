#pragma once
// The windowed front end: what `lowlight` without --headless runs.
#include <iosfwd>

#include "platform/app/CommandLine.h"

namespace engine {

// Returns an AppExit code. Until the windowed front end exists it says so on `err` and runs
// headless, playing CONTENT/demo/walkthrough.input when no --input is given and that file
// exists.
int runWindowed(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace engine
