#pragma once
// The headless front end: the frame loop with no window and no sound device, at a fixed frame
// time and a seeded random generator, so that a run repeats exactly. It is the project's test
// and demo harness (--input, --dump, --trace).
#include <iosfwd>

#include "platform/app/CommandLine.h"

namespace engine {

// The most a run lasts when neither --frames nor --seconds is given and nothing quits
// [Units: s of unscaled game time].
constexpr double kHeadlessSafetyLimit = 600;

// Runs the game as the options say: trace lines go to `out`, problems to `err`. Returns an
// AppExit code: 0 when the run ended normally (frames, seconds, a quit or the safety limit),
// 1 when the content, the first scene, the input script, the data folder or the dump failed.
// Preferences are flushed at the end of every run that got as far as opening them.
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace engine
