#pragma once
// `lowlight validate`: checks every scene, template and asset reference of a content folder
// without running the game.
#include <iosfwd>

#include "platform/app/CommandLine.h"

namespace engine {

// Prints every error ("error: ...") and warning ("warning: ...") to `err`, one per line, and a
// summary line to `out`. Returns kExitOk when there is no error (warnings allowed), else
// kExitFailed.
int runValidate(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace engine
