// Full-screen movies: headless length from the sidecar or the MP4 header, ending by a tap or
// Escape, and a missing file.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/TempContent.h"
#include "platform/video/Movie.h"

using namespace engine;
using testing_media::TempContent;

namespace {

// Plays a movie the way the game's movie component does and notes when the call returned.
class MovieWatcher : public Behaviour {
public:
    std::string path;
    FullScreenMovieControlMode mode = FullScreenMovieControlMode::Full;
    // Stays -1 until the awaited call returns; frame numbers are not negative, so >= 0 means it
    // has returned.
    int finishedAt = -1;
    Co Run() {
        co_await Handheld::PlayFullScreenMovie(path, Color::black, mode);
        finishedAt = Time::frameCount;
    }
    ENGINE_REFLECT(MovieWatcher, FIELDS(path))
};

std::string box(const std::string& type, const std::string& body) {
    // The size counts its own 4 bytes and the 4 of the type, and is written high byte first. The
    // 100-byte mvhd body gives 108, stored as 0, 0, 0, 108.
    uint32_t size = uint32_t(8 + body.size());
    std::string s{char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    return s + type + body;
}
// A file holding only the boxes that matter: ftyp, a large mdat to skip, and moov/mvhd.
std::string mp4(uint32_t timescale, uint32_t duration) {
    // All zero, so the version byte is 0 and the times are 32 bits wide: after version and flags,
    // creation and modification time, the timescale falls at byte 12 and the duration at 16.
    std::string mvhd(100, '\0');
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) mvhd[at + size_t(i)] = char(v >> (24 - 8 * i));
    };
    put(12, timescale);
    put(16, duration);
    return box("ftyp", "isom\0\0\0\0isom") + box("mdat", std::string(5000, 'x')) +
           box("moov", box("mvhd", mvhd));
}

class Movies : public ::testing::Test {
protected:
    // Members are made in this order and destroyed in reverse, so the content folder outlasts the
    // runtime and the objects are created while the runtime exists.
    TempContent content;
    Runtime rt;
    GameObject* go = GameObject::Create("VideoTest");
    MovieWatcher* player = go->AddComponent<MovieWatcher>();

    void SetUp() override {
        // Some tests end with a key or the pointer button still down, and this keeps it from
        // reaching the next one.
        Input::reset();
        rt.tick();
    }
    void start(const std::string& path,
               FullScreenMovieControlMode mode = FullScreenMovieControlMode::Full) {
        player->path = path;
        player->mode = mode;
        // The coroutine runs up to its first wait inside this call, so the movie is already
        // playing, or already refused, when start returns.
        player->StartCoroutine(player->Run());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(0.1f);
    }
};

TEST_F(Movies, LastsItsDurationThenTheCallReturns) {
    // There is no .mp4 file here: the length comes from the .json of the same base name.
    content.write("video/ed_1024_512kb.json", R"({"duration": 2.5})");
    start("ed_1024_512kb.mp4");
    int began = Time::frameCount;
    EXPECT_TRUE(Movie::isPlaying());
    // 24 frames make 2.4 s, just short of 2.5; the one after ends it, hence began + 25.
    frames(24);
    EXPECT_TRUE(Movie::isPlaying());
    EXPECT_EQ(player->finishedAt, -1);
    frames(1);
    EXPECT_FALSE(Movie::isPlaying());
    EXPECT_EQ(player->finishedAt, began + 25);
    EXPECT_FALSE(Movie::current().cancelled);
    EXPECT_NEAR(Movie::current().endedAt - Movie::current().startedAt, 2.5, 1e-6);
}

TEST_F(Movies, TheGameSeesNoInputWhileTheMoviePlays) {
    content.write("video/clip.json", R"({"duration": 0.5})");
    Input::setKey(KeyCode::W, true);
    frames(1);
    start("clip.mp4", FullScreenMovieControlMode::Hidden);
    // No tick lies between start and this check, so a key already held is hidden at once.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    {
        // Lifts the block for as long as this object lives, and the inner braces end that before
        // the frames below.
        Input::RawAccess movie;
        EXPECT_TRUE(Input::GetKey(KeyCode::W));
    }
    frames(6);
    EXPECT_FALSE(Movie::isPlaying());
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // handed back when it ends
}

TEST_F(Movies, DurationComesFromTheMp4Header) {
    // 1800 units at 600 a second are 3 seconds. No .json is written, so the header has to supply
    // them.
    content.write("video/intro.mp4", mp4(600, 1800));
    std::string error;
    EXPECT_DOUBLE_EQ(Movie::durationOf("intro.mp4", error), 3.0) << error;
    content.write("video/junk.mp4", "not a movie at all");
    // A negative length stands for failure, with the reason in `error`.
    EXPECT_LT(Movie::durationOf("junk.mp4", error), 0);
    EXPECT_NE(error.find("no duration in its header"), std::string::npos) << error;
}

struct CancelCase {
    const char* name;
    FullScreenMovieControlMode mode;
    bool tap, escape;
    bool ends;
};

class Cancelling : public Movies, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Cancelling, TapOrEscapeEndsItUnlessControlsAreHidden) {
    const CancelCase& c = GetParam();
    // A minute is far longer than the four frames played, so only the input can end the movie.
    content.write("video/clip.json", R"({"duration": 60})");
    start("clip.mp4", c.mode);
    frames(3);
    if (c.tap) Input::setPointerButton(0, true);
    if (c.escape) Input::setKey(KeyCode::Escape, true);
    frames(1);
    EXPECT_EQ(Movie::isPlaying(), !c.ends);
    EXPECT_EQ(player->finishedAt >= 0, c.ends);
    EXPECT_EQ(Movie::current().cancelled, c.ends);
}

// The last argument puts the case's name into the test's name, so names must be unique and plain
// letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, Cancelling,
    ::testing::Values(
        CancelCase{"TapEndsFull", FullScreenMovieControlMode::Full, true, false, true},
        CancelCase{"EscapeEndsCancelOnInput", FullScreenMovieControlMode::CancelOnInput, false,
                   true, true},
        CancelCase{"HiddenIgnoresTaps", FullScreenMovieControlMode::Hidden, true, true, false},
        CancelCase{"NothingPressed", FullScreenMovieControlMode::Full, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movies, MissingMovieWarnsAndTheCallReturnsAtOnce) {
    LogCapture log;
    start("nowhere.mp4");
    // No tick has run since start, so equal frames mean that the call did not wait at all.
    EXPECT_EQ(player->finishedAt, Time::frameCount);
    EXPECT_FALSE(Movie::isPlaying());
    EXPECT_FALSE(Movie::current().found);
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.texts(LogLevel::Warning)[0].find(
                  "VideoTest: MovieWatcher: cannot play the movie: no movie 'nowhere.mp4'"),
              std::string::npos);
}

}  // namespace
