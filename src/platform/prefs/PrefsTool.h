#pragma once
// `lowlight prefs [--data-dir DIR] list|get KEY|set KEY int|float|string VALUE|delete KEY`: look at
// and change the preferences file from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

// Exit codes of the prefs tool.
enum PrefsToolExit { kPrefsOk = 0, kPrefsNoKey = 1, kPrefsUsage = 2, kPrefsNotSaved = 3 };

// ARGS are the words after `prefs` (the caller has taken --data-dir out and resolved DATADIR).
// `list` prints KEY<TAB>TYPE<TAB>VALUE lines (tab, newline, carriage return and backslash written
// as \t \n \r \\); `get` prints the bare value. `set` and `delete` save at once.
// Returns a PrefsToolExit; usage errors print the usage text to ERR.
int runPrefsTool(const std::vector<std::string>& args, const std::string& dataDir,
                 std::ostream& out, std::ostream& err);

const char* prefsToolUsage();

}  // namespace engine
