// What the `lowlight` command line accepts, what it refuses and where defaults come from.
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;

namespace {

using Args = std::vector<std::string>;

// Joins the words with single spaces for failure messages. Nothing is quoted, so a word that holds
// a space looks like two.
std::string show(const Args& args) {
    std::string s;
    for (auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

TEST(CommandLine, AcceptsEveryFlagOfEachCommand) {
    struct Case {
        Args args;
        Command command;
        // Called after the command itself has been compared, and looks only at the options its row
        // is about.
        std::function<void(const CommandLine&)> check;
    };
    const Case cases[] = {
        {{},
         Command::Run,
         [](const CommandLine& c) {
             EXPECT_FALSE(c.options.headless);
             // An explicit 0 is refused for both --frames and --seconds in the next test, so 0 can
             // only mean that the flag was not given.
             EXPECT_EQ(c.options.frames, 0);
             EXPECT_EQ(c.options.seconds, 0);
             EXPECT_DOUBLE_EQ(c.options.dt, 1.0 / 60);
             EXPECT_EQ(c.options.displayWidth, 1280);
             EXPECT_EQ(c.options.displayHeight, 720);
             EXPECT_FALSE(c.options.logLevelGiven);
         }},
        {{"--headless",
          "--content",
          "/c",
          "--scene",
          "Hall",
          "--seconds",
          "2.5",
          "--frames",
          "30",
          "--dt",
          "0.02",
          "--seed",
          "18446744073709551615",
          "--data-dir",
          "/d",
          "--display",
          "800x600",
          "--input",
          "in.txt",
          "--dump",
          "out.json",
          "--trace",
          "--log-level",
          "debug"},
         Command::Run,
         [](const CommandLine& c) {
             const RunOptions& o = c.options;
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.contentDir, "/c");
             EXPECT_EQ(o.scene, "Hall");
             EXPECT_DOUBLE_EQ(o.seconds, 2.5);
             EXPECT_EQ(o.frames, 30);
             EXPECT_DOUBLE_EQ(o.dt, 0.02);
             // 2^64 - 1, the largest seed that fits in 64 bits. The next number up is among the
             // refused rows.
             EXPECT_EQ(o.seed, 18446744073709551615ull);
             EXPECT_EQ(o.dataDir, "/d");
             EXPECT_EQ(o.displayWidth, 800);
             EXPECT_EQ(o.displayHeight, 600);
             EXPECT_EQ(o.inputFile, "in.txt");
             EXPECT_EQ(o.dumpFile, "out.json");
             EXPECT_TRUE(o.trace);
             // Kept apart from the level itself, since a given flag has to win over the
             // environment variable even where the two levels might be equal.
             EXPECT_TRUE(o.logLevelGiven);
             EXPECT_EQ(o.logLevel, LogLevel::Debug);
         }},
        {{"--frames=12", "--scene=Two Words", "--dt=1"},
         Command::Run,
         [](const CommandLine& c) {
             EXPECT_EQ(c.options.frames, 12);
             // The words arrive already split, so a value with a space in it is still one word and
             // needs no quotes.
             EXPECT_EQ(c.options.scene, "Two Words");
             EXPECT_DOUBLE_EQ(c.options.dt, 1);
         }},
        {{"validate"},
         Command::Validate,
         [](const CommandLine& c) { EXPECT_EQ(c.options.contentDir, ""); }},
        {{"validate", "--content", "/x", "--log-level", "info"},
         Command::Validate,
         [](const CommandLine& c) {
             EXPECT_EQ(c.options.contentDir, "/x");
             EXPECT_EQ(c.options.logLevel, LogLevel::Info);
         }},
        // The prefs tool's own words pass through untouched, flags and all.
        {{"prefs", "--data-dir", "/d", "set", "k", "string", "--frames"},
         Command::Prefs,
         [](const CommandLine& c) {
             EXPECT_EQ(c.options.dataDir, "/d");
             // Flags are taken for prefs only up to the first plain word, here "set". The --frames
             // after it is data, although prefs as a command takes no such flag.
             EXPECT_EQ(c.prefsArgs, (Args{"set", "k", "string", "--frames"}));
         }},
        {{"prefs", "get", "--help"},
         Command::Prefs,
         [](const CommandLine& c) {
             // --help after "get" belongs to the prefs tool, while directly after "prefs", as in a
             // row below, it asks for the program's own help.
             EXPECT_EQ(c.prefsArgs, (Args{"get", "--help"}));
         }},
        {{"prefs"}, Command::Prefs, [](const CommandLine& c) { EXPECT_TRUE(c.prefsArgs.empty()); }},
        // Help wins wherever it is, even after a fault.
        {{"--frames", "0", "--help"}, Command::Help, [](const CommandLine&) {}},
        {{"validate", "-h"}, Command::Help, [](const CommandLine&) {}},
        {{"prefs", "--help"}, Command::Help, [](const CommandLine&) {}},
    };
    for (const Case& c : cases) {
        // A fresh result for each row, so that no row can pass on values left by the one before.
        CommandLine cl;
        std::string error;
        // Stops at the first row that fails to parse, because the checks after it would read a
        // result that was never filled in.
        ASSERT_TRUE(parseCommandLine(c.args, cl, error)) << show(c.args) << ": " << error;
        EXPECT_EQ(cl.command, c.command) << show(c.args);
        c.check(cl);
    }
}

TEST(CommandLine, RefusesBadWordsWithTheReason) {
    struct Case {
        Args args;
        // Looked up as a part of the message, so a row may give just its beginning, as the seed
        // row that ends in "expected" does.
        const char* error;
    };
    // The rows sit close to the limits. --dt 2 is refused while --dt=1 passes above, so the upper
    // bound is inclusive. 99999999999 does not fit a 32-bit int, and 18446744073709551616 is one
    // more than a 64-bit seed can hold. In "--scene --trace" the second word is not taken as the
    // scene's name. A command must be the first word, so "validate" after --headless is a stray
    // word.
    const Case cases[] = {
        {{"--fast"}, "unknown flag '--fast'"},
        {{"-x"}, "unexpected word '-x'"},
        {{"Boot"}, "unexpected word 'Boot'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--scene", "--trace"}, "--scene needs a value (NAME)"},
        {{"--frames", "0"}, "--frames 0: expected a whole number of frames >= 1"},
        {{"--frames", "2.5"}, "--frames 2.5: expected a whole number"},
        {{"--frames", "99999999999"}, "--frames 99999999999: expected a whole number"},
        {{"--seconds", "-1"}, "--seconds -1: expected seconds > 0"},
        {{"--seconds", "0"}, "--seconds 0: expected seconds > 0"},
        {{"--seconds", "inf"}, "--seconds inf: expected seconds > 0"},
        {{"--seconds", "1s"}, "--seconds 1s: expected seconds > 0"},
        {{"--dt", "2"}, "--dt 2: expected seconds > 0 and <= 1"},
        {{"--dt", "nan"}, "--dt nan: expected seconds > 0 and <= 1"},
        {{"--seed", "-3"}, "--seed -3: expected a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed 18446744073709551616: expected"},
        {{"--display", "800*600"}, "--display 800*600: expected WIDTHxHEIGHT"},
        {{"--display", "0x600"}, "--display 0x600: expected WIDTHxHEIGHT"},
        {{"--log-level", "loud"}, "--log-level loud: expected error, warning, info or debug"},
        {{"--content="}, "--content : expected a non-empty value"},
        {{"--trace=yes"}, "--trace takes no value"},
        {{"--frames", "5", "--frames", "6"}, "--frames is given twice"},
        {{"validate", "--frames", "5"}, "validate does not take --frames"},
        {{"validate", "extra"}, "unexpected word 'extra'"},
        {{"prefs", "--content", "/c", "list"}, "prefs does not take --content"},
        {{"--headless", "validate"}, "unexpected word 'validate'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        // Records a failure without stopping, so one wrong row does not hide the rows after it.
        EXPECT_FALSE(parseCommandLine(c.args, cl, error)) << show(c.args);
        EXPECT_NE(error.find(c.error), std::string::npos)
            << show(c.args) << ": got '" << error << "'";
    }
}

TEST(CommandLine, UsageListsEveryFlagAndCommand) {
    const std::string usage = usageText();
    // The list is kept by hand: a new flag or command is checked only once it is added here.
    for (const char* word : {"--headless", "--content", "--scene", "--seconds", "--frames", "--dt",
                             "--seed", "--data-dir", "--display", "--input", "--dump", "--trace",
                             "--log-level", "--screenshot", "validate", "prefs", "--help"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Fixture for what fills the gaps after parsing. Each test gets a temporary tree with a "build"
// folder for the program and a "work" folder as working directory, and describes the surroundings
// in env_ instead of changing the real environment.
class Defaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so that tests running side by side do not share or
        // delete each other's folder.
        root_ =
            std::filesystem::temp_directory_path() /
            ("lowlight-cl-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "build");
        std::filesystem::create_directories(root_ / "work");
        // No such file is created. Only the path counts, as the place from which the content
        // folder is looked for.
        env_.executablePath = (root_ / "build" / "lowlight").string();
        env_.workingDir = (root_ / "work").string();
        env_.defaultDataDir = "/home/someone/.local/share/lowlight";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void makeContent(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["Boot"]})";
    }
    // Parses and then fills in defaults. Tests pass the same cl several times, which relies on
    // parsing to start it afresh: after "--content /from/flag", a later call with no words must
    // find a folder again and not keep the old one.
    bool resolve(Args args, CommandLine& cl, std::string& error, bool& usageFault) {
        std::string parseError;
        EXPECT_TRUE(parseCommandLine(args, cl, parseError)) << parseError;
        return resolveDefaults(cl, env_, error, usageFault);
    }

    std::filesystem::path root_;
    Environment env_;
};

TEST_F(Defaults, ContentFolderComesFromFlagThenVariableThenBesideTheProgram) {
    // Both candidate folders exist, so the first result also shows which one is preferred.
    makeContent(root_ / "content");
    makeContent(root_ / "work" / "content");
    CommandLine cl;
    std::string error;
    bool usageFault;

    ASSERT_TRUE(resolve({}, cl, error, usageFault)) << error;
    // The program is in root/build and the folder found is root/content, one level above the
    // program's own folder.
    EXPECT_EQ(cl.options.contentDir, (root_ / "content").string());
    EXPECT_EQ(cl.options.dataDir, env_.defaultDataDir);

    // Wins over both folders on disk and is taken as given, although the test never creates that
    // path.
    env_.contentVar = "/from/env";
    ASSERT_TRUE(resolve({"validate"}, cl, error, usageFault));
    EXPECT_EQ(cl.options.contentDir, "/from/env");

    ASSERT_TRUE(resolve({"--content", "/from/flag", "--data-dir", "/d"}, cl, error, usageFault));
    EXPECT_EQ(cl.options.contentDir, "/from/flag");
    EXPECT_EQ(cl.options.dataDir, "/d");

    // With the variable empty and the first folder gone, the one in the working directory is all
    // that is left to find.
    env_.contentVar.clear();
    std::filesystem::remove_all(root_ / "content");
    ASSERT_TRUE(resolve({}, cl, error, usageFault));
    EXPECT_EQ(cl.options.contentDir, (root_ / "work" / "content").string());
}

TEST_F(Defaults, MissingContentFolderIsAnErrorButNotForPrefs) {
    CommandLine cl;
    std::string error;
    // Starts as true so that the check for false proves that the call wrote it.
    bool usageFault = true;
    EXPECT_FALSE(resolve({"--headless"}, cl, error, usageFault));
    EXPECT_FALSE(usageFault);
    EXPECT_NE(error.find("cannot find the content folder"), std::string::npos) << error;
    // The message has to name the places searched, the working directory's folder among them.
    EXPECT_NE(error.find((root_ / "work" / "content").string()), std::string::npos) << error;
    // The content folder is still missing here, but prefs works without one.
    EXPECT_TRUE(resolve({"prefs", "list"}, cl, error, usageFault)) << error;
}

TEST_F(Defaults, LogLevelFromVariableUnlessTheFlagSaysOtherwise) {
    // Without this folder the calls that should succeed would fail over missing content instead of
    // testing the log level.
    makeContent(root_ / "content");
    CommandLine cl;
    std::string error;
    bool usageFault;
    env_.logVar = "info";
    ASSERT_TRUE(resolve({}, cl, error, usageFault));
    EXPECT_EQ(cl.options.logLevel, LogLevel::Info);
    // The variable still says "info", so the result can only come from the flag.
    ASSERT_TRUE(resolve({"--log-level", "error"}, cl, error, usageFault));
    EXPECT_EQ(cl.options.logLevel, LogLevel::Error);

    env_.logVar = "chatty";
    EXPECT_FALSE(resolve({}, cl, error, usageFault));
    // A bad variable counts as a usage fault, unlike the missing content folder above.
    EXPECT_TRUE(usageFault);
    EXPECT_EQ(error, "LOWLIGHT_LOG=chatty: expected error, warning, info or debug");
    // The variable still holds "chatty". Once the flag is given, a bad value there is not even an
    // error.
    EXPECT_TRUE(resolve({"--log-level=debug"}, cl, error, usageFault)) << "the flag wins";
}

}  // namespace
