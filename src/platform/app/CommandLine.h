#pragma once
// The `lowlight` command line:
//   lowlight [run flags]                 the game (headless with --headless)
//   lowlight validate [--content DIR]    checks the content folder without running it
//   lowlight prefs [--data-dir DIR] list|get KEY|set KEY int|float|string VALUE|delete KEY
//   lowlight --help
// Flags take their value as the next word or after '=' (--frames=10). An unknown flag, a bad or
// missing value, a flag given twice or a flag the command does not take is refused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

enum class Command { Run, Validate, Prefs, Help };

// Exit codes of the whole program.
enum AppExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct RunOptions {
    bool headless = false;
    std::string contentDir;  // empty: LOWLIGHT_CONTENT, else the repository's content/
    std::string scene;       // empty: the first scene of build.json
    double seconds = 0;      // unscaled game time to run [s]; 0 = not given
    int frames = 0;          // frames to run; 0 = not given
    double dt = 1.0 / 60;    // headless frame time [s] [Limit: (0, 1]]
    uint64_t seed = 0;
    std::string dataDir;                           // empty: defaultDataDir()
    bool dataDirGiven = false;                     // --data-dir was on the command line
    int displayWidth = 1280, displayHeight = 720;  // pixels
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;  // a PNG of the window at the end of the run
    bool trace = false;
    bool logLevelGiven = false;
    LogLevel logLevel = LogLevel::Warning;
};

struct CommandLine {
    Command command = Command::Run;
    RunOptions options;                  // validate reads contentDir, prefs dataDir
    std::vector<std::string> prefsArgs;  // the words after `prefs` and its --data-dir
};

// `args` are the words after the program name. On failure returns false and `error` says which
// word is wrong and why, in one line.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// Where defaults come from outside the command line.
struct Environment {
    std::string contentVar;      // LOWLIGHT_CONTENT
    std::string logVar;          // LOWLIGHT_LOG
    std::string executablePath;  // the running program
    std::string workingDir;
    std::string defaultDataDir;
};
Environment currentEnvironment(const char* argv0);

// Fills what the command line left out. The content folder is LOWLIGHT_CONTENT, else the first
// of EXEDIR/../content, EXEDIR/content and ./content that holds build.json. LOWLIGHT_LOG sets
// the log level unless --log-level did. Returns false with `error` when no content folder can
// be found (commands that need one) or LOWLIGHT_LOG holds an unknown level; `usageFault` tells
// the two apart.
bool resolveDefaults(CommandLine& cl, const Environment& env, std::string& error, bool& usageFault);

const char* usageText();

}  // namespace engine
