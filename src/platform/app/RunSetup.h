#pragma once
// The steps every run of the game shares, headless or windowed: reading the input script,
// setting up the platform, opening the preferences around the run, booting the first scene,
// playing the script, tracing, and the dump at the end.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/input/InputScript.h"

namespace engine {

// One world of a run: the runtime, the boot, the frames, the dump; its exit code.
using RunWorld =
    std::function<int(const RunOptions& o, std::vector<InputEvent>* script, std::ostream& err)>;

// A whole run: reads the script, sets up the platform, traces when asked, and runs the world
// with the preferences open; a failure when the data folder cannot be used or the preferences
// cannot be saved.
int runGame(const RunOptions& o, std::ostream& out, std::ostream& err, const RunWorld& world);

// Opens the content folder and loads the first scene (or --scene).
bool openAndBoot(const RunOptions& o, std::ostream& err);

// Hands the script to the input once the content's button and axis names are known.
bool playScript(const RunOptions& o, std::vector<InputEvent>* script, std::ostream& err);

// Writes the dump when --dump asked for one; false (with the reason on `err`) on a fault.
bool dumpIfAsked(const RunOptions& o, std::ostream& err);

// Traces while it lives, with a scene line for every scene that becomes active.
class TraceSession {
public:
    TraceSession(bool on, std::ostream& out);
    ~TraceSession();
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

private:
    bool on_;
    int token_ = 0;
    int soundToken_ = 0;
    int guiToken_ = 0;
    int lineToken_ = 0;
};

}  // namespace engine
