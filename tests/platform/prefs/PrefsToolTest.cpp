/*
 * Runs the preferences command-line tool in process and checks its exit code, its output and its
 * error text. Each run gets only its words and a folder, so whatever one command leaves for the
 * next has to pass through prefs.json. The tests cover normal editing, rejected commands that must
 * leave the folder without a file, and reading from the backup when the main file is damaged.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/PrefsTool.h"

namespace engine {
namespace {

using testing::TempDir;

struct ToolRun {
    int code;
    std::string out, err;
};

// Fresh streams for each run keep one command's output out of the next one's checks.
ToolRun runTool(const std::string& dir, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = runPrefsTool(args, dir, out, err);
    return {code, out.str(), err.str()};
}

TEST(PrefsTool, SetGetListAndDeleteWorkOnTheFile) {
    TempDir dir;
    EXPECT_EQ(runTool(dir.path(), {"set", "Level", "int", "-12"}).code, kPrefsOk);
    EXPECT_EQ(runTool(dir.path(), {"set", "SliderSound", "float", "0.1"}).code, kPrefsOk);
    // The key holds a real tab and the value a real newline, the two characters that would break
    // the list's columns and rows.
    EXPECT_EQ(runTool(dir.path(), {"set", "Time Save\t1", "string", "a\nb"}).code, kPrefsOk);
    EXPECT_EQ(runTool(dir.path(), {"set", "Level", "int", "7"}).code, kPrefsOk);

    ToolRun list = runTool(dir.path(), {"list"});
    EXPECT_EQ(list.code, kPrefsOk);
    // The list escapes tabs and newlines so that one entry stays on one line, and 0.1 prints in
    // short form, not as 0.100000001. The second set of Level replaced -12.
    EXPECT_EQ(list.out,
              "Level\tint\t7\n"
              "SliderSound\tfloat\t0.1\n"
              "Time Save\\t1\tstring\ta\\nb\n");
    // Unlike list, get prints the value raw and adds a single newline.
    EXPECT_EQ(runTool(dir.path(), {"get", "Time Save\t1"}).out, "a\nb\n");
    EXPECT_EQ(runTool(dir.path(), {"get", "SliderSound"}).out, "0.1\n");

    {
        // Reads the file without the tool, to show that the text "0.1" was stored as the float
        // 0.1f. The scope closes this store before the tool changes the file again.
        PrefsStore s;
        s.open(dir.path());
        EXPECT_EQ(s.getFloat("SliderSound"), 0.1f);
        EXPECT_EQ(s.getInt("Level"), 7);
    }
    EXPECT_EQ(runTool(dir.path(), {"delete", "Level"}).code, kPrefsOk);
    ToolRun missing = runTool(dir.path(), {"get", "Level"});
    // A missing key has its own exit code and leaves the output empty, so a script cannot mistake
    // the message for a value.
    EXPECT_EQ(missing.code, kPrefsNoKey);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("no key \"Level\""), std::string::npos);
    EXPECT_EQ(runTool(dir.path(), {"delete", "Level"}).code, kPrefsNoKey);
    EXPECT_EQ(runTool(dir.path(), {"list"}).out,
              "SliderSound\tfloat\t0.1\nTime Save\\t1\tstring\ta\\nb\n");
}

TEST(PrefsTool, BadCommandsAreUsageErrorsAndChangeNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // The numbers sit just outside what fits: 2147483648 is one more than the largest int32, and
    // 1e39 is beyond the largest float, about 3.4e38. "12x" shows that the whole word has to
    // parse, not only its start.
    const std::vector<Case> cases = {
        {{}, "no command"},
        {{"show"}, "unknown command \"show\""},
        {{"get"}, "wrong number of words for get"},
        {{"list", "extra"}, "wrong number of words for list"},
        {{"set", "a", "int"}, "wrong number of words for set"},
        {{"set", "a", "bool", "1"}, "unknown type \"bool\""},
        {{"set", "a", "int", "12x"}, "\"12x\" is not a valid int"},
        {{"set", "a", "int", "2147483648"}, "\"2147483648\" is not a valid int"},
        {{"set", "a", "int", ""}, "\"\" is not a valid int"},
        {{"set", "a", "float", "1e39"}, "\"1e39\" is not a valid float"},
        {{"set", "a", "float", "half"}, "\"half\" is not a valid float"},
    };
    // All the cases share this folder, so the one check after the loop catches a file written by
    // any of them.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        ToolRun r = runTool(dir.path(), c.args);
        EXPECT_EQ(r.code, kPrefsUsage);
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(prefsToolUsage()), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("prefs.json")));
}

TEST(PrefsTool, ListOfADamagedFileReportsItAndShowsTheBackup) {
    TempDir dir;
    runTool(dir.path(), {"set", "CON", "int", "1"});
    // The second set pushes the state with 1 into the backup. Once prefs.json is overwritten with
    // junk, 1 is the newest value that can still be read, and 2 is lost.
    runTool(dir.path(), {"set", "CON", "int", "2"});
    testing::writeBytes(dir.file("prefs.json"), "junk");
    LogCapture log;
    ToolRun r = runTool(dir.path(), {"list"});
    // Falling back to the backup still counts as success; the damage shows only as one logged
    // error.
    EXPECT_EQ(r.code, kPrefsOk);
    EXPECT_EQ(r.out, "CON\tint\t1\n");
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
