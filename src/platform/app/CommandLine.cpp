/*
 * Turns the program's arguments and environment into a filled-in CommandLine. parseCommandLine
 * picks the command from the first word and lets a Parser walk the rest against the table kFlags,
 * whose rows say which commands take a flag and how its value is stored. currentEnvironment
 * collects the variables and folders separately, and resolveDefaults, which must run after
 * parsing, uses them only for what the flags left open. Faults come back as false with a message
 * in error; nothing is printed here.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Powers of two, so that a flag can name several commands at once: kRun | kValidate is 3 and
// passes the & test in takeFlag for either.
enum CommandBits : unsigned { kRun = 1, kValidate = 2, kPrefs = 4 };

// One row of the flag table. A null value marks a switch and makes valueOf refuse "=..." on it.
// apply is a plain function pointer, so its lambdas cannot capture anything and work only through
// the options passed in.
struct Flag {
    const char* name;
    const char* value;  // what the value is, for messages; nullptr for a switch
    unsigned commands;  // CommandBits that take it
    // Stores `text` in the options, or returns false with the reason in `why`.
    bool (*apply)(RunOptions& o, const std::string& text, std::string& why);
};

// Succeeds only if the whole text is one number. from_chars stops at the first character it cannot
// use, so "10x" is caught by the ptr comparison, and a value too large for N comes back in ec. It
// skips no leading blanks and ignores the locale. After a failure such as "10x", out may already
// hold 10.
template <class N>
bool parseWhole(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// from_chars reads "inf" and "nan" as valid doubles, hence the finiteness test; without it an
// infinite value would pass a limit of HUGE_VAL.
bool secondsUpTo(const std::string& text, double& out, double max) {
    return parseWhole(text, out) && std::isfinite(out) && out > 0 && out <= max;
}

// An empty value can come from "--scene=" or from an empty quoted word. It is refused because
// resolveDefaults takes an empty folder to mean that none was given.
bool nonEmpty(const std::string& text, std::string& out, std::string& why) {
    if (text.empty()) {
        why = "expected a non-empty value";
        return false;
    }
    out = text;
    return true;
}

// Returns true so that a switch's row can set its field and report success in one expression.
bool setSwitch(bool& field) {
    field = true;
    return true;
}

// Parsing is driven by this table: a new flag needs a row here and no change to Parser. The help
// in usageText is written by hand and has to be kept in step, limits included.
const Flag kFlags[] = {
    {"--headless", nullptr, kRun,
     [](RunOptions& o, const std::string&, std::string&) { return setSwitch(o.headless); }},
    {"--trace", nullptr, kRun,
     [](RunOptions& o, const std::string&, std::string&) { return setSwitch(o.trace); }},
    {"--content", "DIR", kRun | kValidate,
     [](RunOptions& o, const std::string& t, std::string& why) {
         return nonEmpty(t, o.contentDir, why);
     }},
    {"--scene", "NAME", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         return nonEmpty(t, o.scene, why);
     }},
    {"--seconds", "S", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         // HUGE_VAL as the limit means no upper bound; any finite positive number is accepted.
         if (secondsUpTo(t, o.seconds, HUGE_VAL)) return true;
         why = "expected seconds > 0";
         return false;
     }},
    {"--frames", "N", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         if (parseWhole(t, o.frames) && o.frames >= 1) return true;
         why = "expected a whole number of frames >= 1";
         return false;
     }},
    {"--dt", "SECONDS", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         if (secondsUpTo(t, o.dt, 1.0)) return true;
         why = "expected seconds > 0 and <= 1";
         return false;
     }},
    {"--seed", "N", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         if (parseWhole(t, o.seed)) return true;
         why = "expected a whole number from 0 to 18446744073709551615";
         return false;
     }},
    {"--data-dir", "DIR", kRun | kPrefs,
     [](RunOptions& o, const std::string& t, std::string& why) {
         // The assignment sits behind &&, so dataDirGiven is set only once a non-empty folder has
         // been stored.
         return nonEmpty(t, o.dataDir, why) && (o.dataDirGiven = true);
     }},
    {"--display", "WxH", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         if (Screen::parseDisplay(t, o.displayWidth, o.displayHeight)) return true;
         why = "expected WIDTHxHEIGHT, each 1..16384, e.g. 1280x720";
         return false;
     }},
    {"--input", "FILE", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         return nonEmpty(t, o.inputFile, why);
     }},
    {"--dump", "FILE", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         return nonEmpty(t, o.dumpFile, why);
     }},
    {"--screenshot", "FILE", kRun,
     [](RunOptions& o, const std::string& t, std::string& why) {
         return nonEmpty(t, o.screenshotFile, why);
     }},
    {"--log-level", "LEVEL", kRun | kValidate,
     [](RunOptions& o, const std::string& t, std::string& why) {
         // The assignment doubles as the return value true, so the mark is set only for a level
         // that parsed.
         if (parseLogLevel(t, o.logLevel)) return o.logLevelGiven = true;
         why = "expected error, warning, info or debug";
         return false;
     }},
};

// Names must match in full; a shortened "--frame" is an unknown flag.
const Flag* findFlag(std::string_view name) {
    for (const Flag& f : kFlags)
        if (name == f.name) return &f;
    return nullptr;
}

// Every command without a bit of its own is treated as a run, and commandWord below groups them
// the same way for messages.
unsigned commandBit(Command c) {
    switch (c) {
        case Command::Validate:
            return kValidate;
        case Command::Prefs:
            return kPrefs;
        default:
            return kRun;
    }
}

const char* commandWord(Command c) {
    switch (c) {
        case Command::Validate:
            return "validate";
        case Command::Prefs:
            return "prefs";
        default:
            return "the game";
    }
}

bool isHelp(const std::string& w) {
    return w == "--help" || w == "-h";
}

// Walks the words after the command word.
class Parser {
public:
    // Keeps references to args and out, so both must outlive the parser. first is 1 when the first
    // word was a command and 0 otherwise.
    Parser(const std::vector<std::string>& args, size_t first, CommandLine& out)
        : args_(args), i_(first), out_(out) {}

    bool run(std::string& error) {
        for (; i_ < args_.size(); ++i_) {
            const std::string& word = args_[i_];
            // For prefs, the first word without "--" ends the flags, and everything from there on
            // is passed along untouched, even words that look like flags. "prefs --data-dir d set
            // k string --x" stores d as the folder and hands on set, k, string and --x.
            if (out_.command == Command::Prefs && word.rfind("--", 0) != 0) {
                out_.prefsArgs.assign(args_.begin() + long(i_), args_.end());
                return true;
            }
            if (!takeFlag(word, error)) return false;
        }
        return checkCombination(error);
    }

private:
    // Runs after the last word because the two flags may come in either order.
    bool checkCombination(std::string& error) const {
        const RunOptions& o = out_.options;
        if (o.headless && !o.screenshotFile.empty()) {
            error =
                "--screenshot needs the window: leave out --headless (with no screen, run "
                "under xvfb-run)";
            return false;
        }
        return true;
    }

    bool takeFlag(const std::string& word, std::string& error) {
        // parseCommandLine settles help for the other commands before a Parser exists, so this
        // serves "prefs --help". "prefs -h" does not arrive here, as a word without "--" already
        // counts as one of the tool's own. Moving i_ to the end stops the loop in run.
        if (isHelp(word)) {
            out_.command = Command::Help;
            i_ = args_.size();
            return true;
        }
        if (word.rfind("--", 0) != 0) {
            error = "unexpected word '" + word + "'";
            return false;
        }
        // Splits at the first '=' only, so "--scene=a=b" has the value "a=b". Without one, eq is
        // npos and the whole word is the name.
        size_t eq = word.find('=');
        std::string name = word.substr(0, eq);
        const Flag* flag = findFlag(name);
        if (!flag) {
            error = "unknown flag '" + name + "'";
            return false;
        }
        if (!(flag->commands & commandBit(out_.command))) {
            error = std::string(commandWord(out_.command)) + " does not take " + name;
            return false;
        }
        // Goes by name without the value, so "--frames=1 --frames 2" is refused and neither value
        // silently wins.
        if (!given_.insert(name).second) {
            error = name + " is given twice";
            return false;
        }
        std::string value;
        if (!valueOf(*flag, word, eq, value, error)) return false;
        std::string why;
        // The reason from the row is joined to the flag and its value, as in "--dt 2: expected
        // seconds > 0 and <= 1".
        if (!flag->apply(out_.options, value, why)) {
            error = name + " " + value + ": " + why;
            return false;
        }
        return true;
    }

    // Finds the flag's value after '=' or in the next word. A switch leaves value empty and
    // refuses any '=', so "--trace=1" is an error.
    bool valueOf(const Flag& flag, const std::string& word, size_t eq, std::string& value,
                 std::string& error) {
        if (!flag.value) {
            if (eq == std::string::npos) return true;
            error = std::string(flag.name) + " takes no value";
            return false;
        }
        if (eq != std::string::npos) {
            value = word.substr(eq + 1);
            return true;
        }
        // A following word that starts with "--" is read as the next flag, so "--dump --trace"
        // reports a missing value. A value that really begins that way has to be written with '='.
        // A single dash is let through: "--seconds -1" fails later, on the range check.
        if (i_ + 1 >= args_.size() || args_[i_ + 1].rfind("--", 0) == 0) {
            error = std::string(flag.name) + " needs a value (" + flag.value + ")";
            return false;
        }
        // Steps over the value so that the loop in run does not meet it as a word of its own.
        value = args_[++i_];
        return true;
    }

    const std::vector<std::string>& args_;
    size_t i_;
    CommandLine& out_;
    std::set<std::string> given_;
};

// The error_code overload makes a path that cannot be examined count as having no build list
// instead of throwing.
bool hasBuildList(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "build.json", ec);
}

// The environment variable is taken as it stands, without looking for build.json. Otherwise the
// first candidate that has the file wins: for /opt/app/bin/game that is /opt/app/content, then
// /opt/app/bin/content, then content in the working folder. Paths the environment could not supply
// are empty and add no candidate.
bool findContentDir(const Environment& env, std::string& out, std::string& error) {
    if (!env.contentVar.empty()) {
        out = env.contentVar;
        return true;
    }
    std::vector<fs::path> candidates;
    if (!env.executablePath.empty()) {
        fs::path exeDir = fs::path(env.executablePath).parent_path();
        candidates.push_back(exeDir / ".." / "content");
        candidates.push_back(exeDir / "content");
    }
    if (!env.workingDir.empty()) candidates.push_back(fs::path(env.workingDir) / "content");
    std::string looked;
    for (const fs::path& dir : candidates) {
        if (hasBuildList(dir)) {
            // Removes the ".." by text alone, turning /opt/app/bin/../content into
            // /opt/app/content for later use and for messages.
            out = dir.lexically_normal().string();
            return true;
        }
        looked += (looked.empty() ? "" : ", ") + dir.lexically_normal().string();
    }
    error = "cannot find the content folder (looked for build.json in " +
            (looked.empty() ? std::string("no place") : looked) +
            "); give --content DIR or set LOWLIGHT_CONTENT";
    return false;
}

// An unset variable and one set to nothing look the same to the callers, and both mean that no
// choice was made.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Starts from fresh defaults, so nothing from an earlier parse into the same object survives.
    out = CommandLine{};
    size_t first = 0;
    // The command word counts only in first place, and args must not include the program name. In
    // "--headless validate" the second word is therefore refused as unexpected.
    if (!args.empty() && args[0] == "validate")
        out.command = Command::Validate, first = 1;
    else if (!args.empty() && args[0] == "prefs")
        out.command = Command::Prefs, first = 1;
    // Help wins over any fault, except among the prefs tool's own words (a value may be "-h").
    if (out.command != Command::Prefs && std::any_of(args.begin(), args.end(), isHelp)) {
        out.command = Command::Help;
        return true;
    }
    Parser parser(args, first, out);
    return parser.run(error);
}

Environment currentEnvironment(const char* argv0) {
    Environment env;
    env.contentVar = envOrEmpty("LOWLIGHT_CONTENT");
    env.logVar = envOrEmpty("LOWLIGHT_LOG");
    std::error_code ec;
    // On Linux this link leads to the running binary itself, also when it was started through PATH
    // or a symbolic link. Where it cannot be read, argv[0] is used, made absolute against the
    // current folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    env.executablePath = exe.string();
    env.workingDir = fs::current_path(ec).string();
    env.defaultDataDir = defaultDataDir();
    return env;
}

// usageFault separates the two ways to fail: it is true for a bad log level in the environment,
// which counts as wrong usage, and stays false when no content folder is found.
bool resolveDefaults(CommandLine& cl, const Environment& env, std::string& error,
                     bool& usageFault) {
    RunOptions& o = cl.options;
    usageFault = false;
    // With --log-level given, the variable is not even parsed, so a bad value in it cannot stop
    // the run.
    if (!o.logLevelGiven && !env.logVar.empty()) {
        if (!parseLogLevel(env.logVar, o.logLevel)) {
            error = "LOWLIGHT_LOG=" + env.logVar + ": expected error, warning, info or debug";
            usageFault = true;
            return false;
        }
        o.logLevelGiven = true;
    }
    // dataDirGiven is left alone, so a folder filled in here can still be told apart from one
    // named by the flag.
    if (o.dataDir.empty()) o.dataDir = env.defaultDataDir;
    // Prefs and help do not need the content folder, so they work where none can be found.
    bool needsContent = cl.command == Command::Run || cl.command == Command::Validate;
    if (needsContent && o.contentDir.empty()) return findContentDir(env, o.contentDir, error);
    return true;
}

// The defaults and limits quoted here are repeated by hand from the flag table and the option
// defaults; the parser does not read them from this text.
const char* usageText() {
    return R"(usage:
  lowlight [--headless] [run flags]   play; --headless runs with no window and no sound device
  lowlight validate [--content DIR] [--log-level LEVEL]
                                      check every scene, template and asset of the content folder
  lowlight prefs [--data-dir DIR] list|get KEY|set KEY int|float|string VALUE|delete KEY
                                      look at or change the preferences file
  lowlight --help                     this text

run flags:
  --content DIR       content folder (default: $LOWLIGHT_CONTENT, else the repository's content/)
  --scene NAME        start in scenes/NAME.json (default: the first scene of build.json)
  --frames N          stop after N frames (N >= 1)
  --seconds S         stop once S seconds of unscaled game time have passed (S > 0)
                      with neither, the run lasts until the game quits, at most 600 s
  --dt SECONDS        headless frame time, 0 < SECONDS <= 1 (default 1/60)
  --seed N            seed of the game's random numbers (default 0)
  --data-dir DIR      where preferences and photos live (default $XDG_DATA_HOME/lowlight)
  --display WxH       the display the game sees (default 1280x720)
  --input FILE        play a timed input script
  --dump FILE         write the final state as JSON
  --screenshot FILE   write a PNG of the window at the end of the run (F12 takes one any time)
  --trace             print one line per scene load, log line, sound and GUI text:
                      F=<frame> T=<game time> <kind> <text>
  --log-level LEVEL   error, warning, info or debug: what the developer log prints to stderr
                      (default warning, or $LOWLIGHT_LOG)

Flags take their value as the next word or after '=' (--frames=10).
Exit codes: 0 done, 1 failed (content, script, files), 2 bad command line.
)";
}

}  // namespace engine
