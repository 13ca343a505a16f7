// The sequences that leave a level: each completion member, the reward, the finale, the end of
// the intro and the answered mobile phone load their scene after their waits, with their fade;
// a scene missing from the build list is refused before anything happens.
#include "flow/FadeInOut.h"
#include "platform/prefs/PlayerPrefs.h"
#include "story/StoryTest.h"
#include "story/TheENDLL11.h"

using namespace engine;
using namespace storytest;

namespace {

// The objects tagged for the members that find the player and the UI root themselves.
constexpr const char* kTagged =
    R"({"id": "tagged", "tag": "Player"}, {"id": "taggedUI", "tag": "NGUI"},)";

// The calls and the expected events are timelines: steps separated by "|", each a time in seconds
// followed by what happens then. In the expected events "+" and "-" mean an object switched on or
// off, "*" one removed, "!" a sound started and "scene=" the scene loaded. The initial state lists
// objects that must begin switched on so that switching them off can be seen, and the extra text
// is JSON appended to the component's fields.
struct LeaveCase {
    const char* type;
    const char* calls;  // none: it runs when it starts
    float fadeSpeed;    // alpha per second of its fade-out
    const char* expected;
    const char* initially = "";
    const char* extra = "";
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages; without it the struct would be printed as raw bytes. It has to stay in the same
// namespace as the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.type;
}

class LeaveLevel : public StoryTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveLevel, FadesOutWaitsAndLoadsItsScene) {
    const LeaveCase& c = GetParam();
    setUp(c.type, c.initially, c.extra, kTagged);
    // Created after setUp, so the two log checks at the end cover what happens during play.
    LogCapture log;
    const Timeline expected = parseTimeline(c.expected);
    // Runs one second past the last expected event, so an extra event shortly after the load is
    // recorded too: LevelWin00 ends at 3 and plays for 4. The expected timeline must not be empty,
    // since back() needs an element.
    play(expected.back().at + 1, c.calls);
    EXPECT_TRUE(sameTimeline(expected, recorded));
    // 1 is the fade-out direction; the refused cases further down stay at -1.
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_FLOAT_EQ(FadeInOut::fadeSpeed, c.fadeSpeed);
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{});
    EXPECT_EQ(log.texts(LogLevel::Error), Strings{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Story, LeaveLevel, ::testing::Values(
    LeaveCase{"LevelWin00",    "", 0.5f, "3 tagged* taggedUI* scene=Load3"},
    LeaveCase{"LevelWin03",    "", 0.5f, "0 Batt+ | 2 tagged* taggedUI* scene=Next", "", R"(, "Win": "Next")"},
    LeaveCase{"WinLevel01",    "", 0.5f, "0 Batt+ | 2 tagged* taggedUI* scene=Load4"},
    LeaveCase{"WinLevel02",    "", 0.5f, "0 Batt+ | 2 tagged* taggedUI* scene=Load5"},
    LeaveCase{"WinLevelR2_5",  "", 0.5f, "3 tagged* taggedUI* scene=LoadLevel6"},
    LeaveCase{"ENDL3",         "", 0.6f, "0 SaveBatt+ | 2 Player* PlayerNGUI* scene=LoadLevel4"},
    LeaveCase{"ENDLevel4",     "", 0.6f, "0 SaveBatt+ | 2 Player* PlayerNGUI* scene=LoadLevel5"},
    LeaveCase{"ENDLevel6Z",    "", 0.6f, "0 SaveBatt+ | 1 Player* PlayerNGUI* scene=LoadLevel7"},
    LeaveCase{"LWIIURII",      "", 0.3f, "0 SaveBatt+ | 1 Player* PlayerNGUI* scene=LoadLevel3"},
    LeaveCase{"LevelWin2",     "", 0.3f, "3 Player* PlayerNGUI* scene=LoadLevel5"},
    LeaveCase{"LevelWinStart", "0 Picap", 0.3f, "3 Player* PlayerNGUI* scene=LoadLevel2"},
    LeaveCase{"LevelWin1II",   "0 Picap", 0.3f, "0 SaveBatt+ | 3 Player* PlayerNGUI* scene=LoadLevel2"},
    LeaveCase{"LevelWinS-1",   "0 Picap", 0.3f, "3 Player* PlayerNGUI* scene=DayDown"},
    LeaveCase{"LevelWinL3",    "0 Picap", 0.3f, "3 Player* PlayerNGUI* scene=LoadLevel6"},
    LeaveCase{"LevelWinL4",    "0 Picap", 0.3f, "3 Player* PlayerNGUI* scene=LoadLevel7"},
    LeaveCase{"LevelWinLL7",   "0 Picap", 0.3f, "0 SaveBatt+ | 3 Player* PlayerNGUI* scene=LoadLevel8"},
    LeaveCase{"LevelWin1",     "0 Picap", 0.3f, "3 Player* PlayerNGUI* scene=LoadLevel9"},
    // A double tap changes nothing.
    LeaveCase{"TVWin",         "0 Picap | 0.5 Picap", 0.3f, "0 TVCub- | 3 Player* PlayerNGUI* scene=Sinema", "TVCub+"},
    LeaveCase{"LevelWin9L",    "0 Picap", 0.3f,
        "0 LampOFF- LampON+ LiteOFF- LiteON+ Frez+ Pause#- PlayerCamera- PlayerCamera1-"
        "  PlayerCamera2- CameraTreler+ AIOFFPack- AISteyPac+ |"
        "6 AISteyPac- Effect+ AISteyPacDislov+ | 10 SaveBatt+ | 15 Player* PlayerNGUI* scene=LoadLevel10",
        "LampOFF+ LiteOFF+ AIOFFPack+"},
    // The reward's sound; the player and the UI root stay.
    LeaveCase{"LevelWin",      "0 win", 0.5f, "0 pickSound! | 1 scene=Brifing", "", R"(, "Coints": 5)"},
    // In game time: the slow part's 3 s are 10 s of real time.
    LeaveCase{"TheENDLL11",    "0 Picap", 0.15f,
        "0 Spher- Freez+ DoorOPEN- Pause#- PlayerCamera- PlayerCamera1- PlayerCamera2-"
        "  MaxSinema+ AllesaSinema+ | 4 AllesaCrash+ |"
        "11.3 MaxCamera- Player* PlayerNGUI* scene=Dead2",
        "Spher+ DoorOPEN+"},
    LeaveCase{"ENDIntroLevel", "", 0.3f, "11 scene=Load2"},
    LeaveCase{"TelefonUpravlenie", "0 ActiveTelefon", 0.3f,
        "0 PolojitSound! TelefonZvonokAnimation- Otvet- Polojit- DinamikON+ ReverZone+ Otvet2+ |"
        "2 PlayerCamera~ OtvetitSound+ | 9.3 scene=TheEND",
        "TelefonZvonokAnimation+ Otvet+ Polojit+"}));
// clang-format on

struct RefusalCase {
    // The type and the scene are both built into the expected error text, so they must match the
    // names the component reports exactly.
    const char* type;
    const char* calls;
    const char* scene;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.type;
}

class UnlistedScene : public StoryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UnlistedScene, IsRefusedBeforeAnythingChanges) {
    const RefusalCase& c = GetParam();
    // The same tagged objects are placed as in LeaveLevel, so a removal that came before the
    // refusal would be recorded.
    setUp(c.type, "", "", kTagged, /*listed=*/false);
    LogCapture log;
    // Longer than the slowest sequence in the rows, LevelWin9L, which loads its scene at 15 s, so
    // a step that was merely delayed would still be caught.
    play(16, c.calls);
    // An empty expected timeline: no object, sound or scene event at all.
    EXPECT_TRUE(sameTimeline({}, recorded));
    EXPECT_EQ(log.texts(LogLevel::Error),
              Strings{std::string(c.type) + " on 'run': scene '" + c.scene +
                      "' could not be loaded; staying on 'Story'"});
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    // Matters for the LevelWin row: the reward counter must not be written when the briefing
    // cannot be loaded.
    EXPECT_FALSE(PlayerPrefs::HasKey("CountB"));
    // Matters for TheENDLL11, whose slow motion changes this global value.
    EXPECT_EQ(Time::timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Story, UnlistedScene,
                         ::testing::Values(RefusalCase{"ENDL3", "", "LoadLevel4"},
                                           RefusalCase{"LevelWin00", "", "Load3"},
                                           RefusalCase{"LevelWin9L", "0 Picap", "LoadLevel10"},
                                           RefusalCase{"LevelWin", "0 win", "Brifing"},
                                           RefusalCase{"TheENDLL11", "0 Picap", "Dead2"}));

TEST_F(StoryTest, LevelWinAddsItsRewardOncePerInstallation) {
    // The reward is added to what is already there: 3 + 5 = 8. The second key then records that it
    // has been given.
    PlayerPrefs::SetInt("CountB", 3);
    setUp("LevelWin", "", R"(, "Coints": 5)");
    play(2, "0 win");
    EXPECT_EQ(PlayerPrefs::GetInt("CountB"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("NewBraconer9Save"), 1);
}

TEST_F(StoryTest, LevelWinOnASecondPlayThroughAddsNothingAndStillLoadsTheBriefing) {
    PlayerPrefs::SetInt("CountB", 8);
    PlayerPrefs::SetInt("NewBraconer9Save", 1);
    setUp("LevelWin", "", R"(, "Coints": 5)");
    play(2, "0 win");
    // On a first run "pickSound!" comes at 0; with the key already set there is neither sound nor
    // reward, but the scene still loads after the same second.
    EXPECT_TRUE(sameTimeline(parseTimeline("1 scene=Brifing"), recorded));
    EXPECT_EQ(PlayerPrefs::GetInt("CountB"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("NewBraconer9Save"), 1);
}

// ---- the finale's slow motion ----

class Finale : public StoryTest {
protected:
    // SetUp is GoogleTest's hook, run before each test; setUp, with a small letter, is the story
    // fixture's own function that builds the component.
    void SetUp() override {
        setUp("TheENDLL11");
        // The cast is unchecked and holds because the line above asked for exactly this type.
        finale = static_cast<TheENDLL11*>(component);
    }
    std::vector<float> pitches() const {
        return {finale->Saund1->pitch, finale->Saund2->pitch, finale->Saund3->pitch};
    }
    // Not owned; it points into the scene that setUp built, so it is for use before that scene is
    // left.
    TheENDLL11* finale = nullptr;
};

TEST_F(Finale, SlowsTheGameAndItsSoundsForThreeSecondsAndLeavesTheTimeScaleAtOne) {
    play(2, "0 Picap");
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    EXPECT_EQ(pitches(), (std::vector<float>{0.3f, 0.3f, 0.3f}));
    // Measured in unscaled time, since game time itself runs slow here. The loop's 20 s limit ends
    // the test with a failure instead of hanging if the speed never returns.
    const double real = Time::unscaledTime;
    while (Time::timeScale != 1 && Time::unscaledTime - real < 20) rt.tick();
    // play(2) stopped at 2 s of game time and the slow part ends at 4, so 2 game seconds remain.
    // At a scale of 0.3 they take 2 / 0.3, about 6.67 real seconds, give or take three frames.
    EXPECT_NEAR(Time::unscaledTime - real, (4 - 2) / 0.3, 3 * kFrame);
    // Read before the scene change, while the component still belongs to the loaded scene.
    EXPECT_EQ(pitches(), (std::vector<float>{1, 1, 1}));
    // The scene follows at 11.3 s on the finale's timeline, 7.3 s after the slow part ends, so a
    // limit of 10 is enough.
    EXPECT_GT(secondsUntilSceneChange(10), 0);
    EXPECT_EQ(active(), "Dead2");
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(Finale, StoppedInTheSlowPartStillGivesTheGameItsNormalSpeedBack) {
    play(2, "0 Picap");
    // Stops here if the slow part has not begun; otherwise the last check would pass on a scale
    // that was 1 all along.
    ASSERT_FLOAT_EQ(Time::timeScale, 0.3f);
    // Switching the object off cuts the sequence short. The time scale is global, so it would stay
    // at 0.3 for the rest of the game if nothing restored it.
    run->SetActive(false);
    EXPECT_EQ(Time::timeScale, 1);
}

}  // namespace
