// Two-part sounds, the movies, and what a scene with parts missing does: it says so and still
// plays to its end on time.
#include "platform/video/Movie.h"
#include "story/StoryTest.h"

using namespace engine;
using namespace storytest;

namespace {

// The first part is a piece of timeline text, spliced in after the "0 " of the expected events.
struct TwoPartCase {
    const char* type;
    const char* firstPart;  // the sounds that start with Saund
};

void PrintTo(const TwoPartCase& c, std::ostream* os) {
    *os << c.type;
}

class TwoPartSounds : public StoryTest, public ::testing::WithParamInterface<TwoPartCase> {};

// The second clip first (twice over with SaundJenjLS1), the first when it has ended, and then
// the sound is gone for good.
TEST_P(TwoPartSounds, PlayTheSecondClipThenTheFirstAndRemoveThemselves) {
    setUp(GetParam().type);
    // The second call comes half a second after the object has removed itself at 1 s, so it must
    // add nothing to the timeline.
    play(2, "0 Saund | 1.5 Saund");
    EXPECT_TRUE(sameTimeline(
        parseTimeline(std::string("0 ") + GetParam().firstPart + " | 1 Sound1! Sound1! run*"),
        recorded));
    EXPECT_EQ(any("run"), nullptr);
}

// The cases keep their default numbered names: the hyphen in "SmenaSaund1-1" is not allowed in a
// GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Story, TwoPartSounds,
                         ::testing::Values(TwoPartCase{"SaundJenjLS1", "Sound2! Sound2!"},
                                           TwoPartCase{"SmenaSaund1-1", "Sound2!"}));

TEST_F(StoryTest, ACallWithALineAndAClipMissingSaysSoAndHandsOverOnTime) {
    // Has to be filled before setUp, which builds the component with these fields left out.
    unset = {"Label5", "TextOpen"};
    setUp("TelefonOtvet", "CameraOFF+");
    LogCapture log;
    play(91);
    // Label4 goes at 29.2 and Label6 comes at 40.2: the 11 s between them are still waited
    // although no Label5 appears, and every later step keeps its time.
    EXPECT_TRUE(sameTimeline(
        parseTimeline("0 Pause#- | 3.5 Label1+ | 10.5 Label1- Label2+ | 16.5 Label2- Label3+ |"
                      "21.2 Label3- Label4+ | 29.2 Label4- | 40.2 Label6+ |"
                      "47.1 Label6- Label7+ | 54.6 Label7- Label8+ | 68.6 Label8- Label9+ |"
                      "76.6 Label9- Label10+ | 82.6 Label10- Label11+ |"
                      "90.6 Label11- TextClose> Pause#+ CameraOFF- CameraON+ Batt1+ Batt2+"
                      "     OFFTelefon+ CameraPoisk+ Zadanie+"),
        recorded));
    // One warning for each field, in the order the sequence reaches them, the clip before the
    // line.
    EXPECT_EQ(log.texts(LogLevel::Warning), (Strings{"run: TelefonOtvet.TextOpen is not set",
                                                     "run: TelefonOtvet.Label5 is not set"}));
}

// ---- movies ----

class Movies : public StoryTest {
protected:
    // The JSON stands in for a movie of the same base name, so "clip.mp4" is found and lasts 3 s.
    void SetUp() override { content.write("video/clip.json", R"({"duration": 3})"); }
    // A VideoPlayer whose events switch the objects "started" and "finished" on.
    void player(const std::string& path) {
        // Both objects start inactive, so each event shows up in the timeline as a "+" at the
        // moment it fires.
        setUp("VideoPlayer", "", R"(, "playOnEnable": true, "path": ")" + path + R"(",
            "onStartPlaying": [{"target": {"ref": "started"}, "op": "SetActive", "arg": true}],
            "onFinishPlaying": [{"target": {"ref": "finished"}, "op": "SetActive", "arg": true}])",
              R"({"id": "started", "active": false}, {"id": "finished", "active": false},)");
    }
};

TEST_F(Movies, TheFinishEventComesOnlyWhenThePlayerReturns) {
    player("clip.mp4");
    LogCapture log;
    play(4);
    EXPECT_TRUE(sameTimeline(parseTimeline("0 started+ | 3 finished+"), recorded));
    EXPECT_EQ(Movie::current().path, "clip.mp4");
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{});
}

TEST_F(Movies, AMissingMovieIsAWarningAndTheSequenceGoesOn) {
    player("nowhere.mp4");
    LogCapture log;
    play(1);
    // Both events come at once, so a sequence waiting for the finish is not left hanging.
    EXPECT_TRUE(sameTimeline(parseTimeline("0 started+ finished+"), recorded));
    // An assertion and not an expectation, because the next line indexes the first element.
    ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Warning)[0].find("nowhere.mp4"), std::string::npos);
}

TEST_F(Movies, TheGamesMovieIsEndedByATouch) {
    // Far longer than the one second played, so the movie cannot have ended by itself when the key
    // is pressed.
    content.write("video/ed_1024_512kb.json", R"({"duration": 30})");
    setUp("VideoTest");
    play(1);
    ASSERT_TRUE(Movie::isPlaying());
    EXPECT_EQ(Movie::current().path, "ed_1024_512kb.mp4");
    EXPECT_EQ(Movie::current().background, Color::black);
    press(KeyCode::Space);
    EXPECT_FALSE(Movie::isPlaying());
    // Tells an interrupted movie from one that ran out; the record stays readable after playback
    // has stopped.
    EXPECT_TRUE(Movie::current().cancelled);
}

}  // namespace
