// The continue loader: every saved story point reaches its scene after 1 s, or the scene stays.
#include "flow/FlowTest.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;
using namespace flowtest;

namespace {

// The scenes the build contains, as a JSON list: the loader's own scene and the twelve that story
// points 1 to 12 lead to.
const char* const kAllTargets =
    R"(["Continue", "IntroSinema", "Level00", "Level01", "Level02", "Level03", "Level04", "Load7",
        "Level06", "Level07", "Level08", "Level09", "LoadLevel10"])";

// Saved values are shared by the whole process, so they are wiped both before and after each test;
// a "Level" left by one would decide what the next one loads.
class ContinueLoadTest : public FlowTest {
protected:
    ContinueLoadTest() { PlayerPrefs::DeleteAll(); }
    ~ContinueLoadTest() override { PlayerPrefs::DeleteAll(); }

    // The scene "Continue" with the loader, and every scene in `listJson` as an empty room.
    void world(const std::string& listJson) {
        scene("Continue", R"({"id": "loader", "components": [{"type": "ContinueLoad"}]})");
        // All twelve rooms are written whatever `listJson` says. Only the list decides what can be
        // loaded, which is how a test leaves a scene out of the build.
        for (const char* name :
             {"IntroSinema", "Level00", "Level01", "Level02", "Level03", "Level04", "Load7",
              "Level06", "Level07", "Level08", "Level09", "LoadLevel10"})
            scene(name, R"({"id": "room"})");
        buildList(listJson);
    }
};

struct ResumeCase {
    int level;
    const char* scene;   // nullptr: nothing is loaded
    bool warns = false;  // a story point the game never writes is reported
};

class ContinueTable : public ContinueLoadTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ContinueTable, LoadsTheSceneOfTheStoryPointAfterOneSecond) {
    const ResumeCase& c = GetParam();
    world(kAllTargets);
    PlayerPrefs::SetInt("CON", 1);
    PlayerPrefs::SetInt("Level", c.level);
    LogCapture log;
    boot("Continue");

    // Watches for up to 3 s and gives a negative number if the scene never changes, so the limit
    // must stay well above the 1 s delay.
    const double took = secondsUntilSceneChange(3);
    if (c.scene) {
        EXPECT_EQ(active(), c.scene);
        EXPECT_GE(took, 1);
        // Three frames at 60 per second are allowed on top of the delay, so the change must come
        // between 1 and 1.05 s.
        EXPECT_LE(took, 1 + 3.0 / 60);
        EXPECT_TRUE(log.texts(LogLevel::Warning).empty());
    } else {
        EXPECT_LT(took, 0);
        EXPECT_EQ(active(), "Continue");
        // The whole text is compared, so a change to the loader's wording, or a second warning,
        // fails here. Story point 0 stays without a word, while -1 and 13 are reported.
        const Strings expected = {"ContinueLoad on 'loader': no scene resumes \"Level\" " +
                                  std::to_string(c.level) + "; staying on 'Continue'"};
        EXPECT_EQ(log.texts(LogLevel::Warning), c.warns ? expected : Strings{});
    }
}

// -1 and 13 lie just outside the known range and catch a lookup that runs past either end. Rows
// with two values keep `warns` false.
INSTANTIATE_TEST_SUITE_P(Continue, ContinueTable,
                         ::testing::Values(ResumeCase{-1, nullptr, true}, ResumeCase{0, nullptr},
                                           ResumeCase{1, "IntroSinema"}, ResumeCase{2, "Level00"},
                                           ResumeCase{3, "Level01"}, ResumeCase{4, "Level02"},
                                           ResumeCase{5, "Level03"}, ResumeCase{6, "Level04"},
                                           ResumeCase{7, "Load7"}, ResumeCase{8, "Level06"},
                                           ResumeCase{9, "Level07"}, ResumeCase{10, "Level08"},
                                           ResumeCase{11, "Level09"}, ResumeCase{12, "LoadLevel10"},
                                           ResumeCase{13, nullptr, true}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes
                             // "LevelMinus1".
                             return "Level" + std::string(info.param.level < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.level));
                         });

// A begun story whose "Level" was never written is a state the game reaches by itself: it stays,
// and says nothing about it.
TEST_F(ContinueLoadTest, NoSavedStoryPointStaysSilently) {
    world(kAllTargets);
    PlayerPrefs::SetInt("CON", 1);
    LogCapture log;
    boot("Continue");
    EXPECT_LT(secondsUntilSceneChange(3), 0);
    EXPECT_EQ(active(), "Continue");
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{});
    EXPECT_EQ(log.texts(LogLevel::Error), Strings{});
}

TEST_F(ContinueLoadTest, ASceneMissingFromTheBuildIsReportedAndStays) {
    // Story point 5 leads to "Level03", which world() writes but this list leaves out, so the
    // lookup succeeds and only the load fails.
    world(R"(["Continue", "IntroSinema"])");
    PlayerPrefs::SetInt("Level", 5);
    LogCapture log;
    boot("Continue");
    EXPECT_LT(secondsUntilSceneChange(3), 0);
    EXPECT_EQ(active(), "Continue");
    // Reported through the log with the loader's object named, while the player stays where they
    // are.
    EXPECT_TRUE(
        log.contains("on 'loader': scene 'Level03' could not be loaded; staying on "
                     "'Continue'"))
        << ::testing::PrintToString(log.texts(LogLevel::Error));
}

}  // namespace
