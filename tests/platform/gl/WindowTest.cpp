// The built game in a real window on a private X server: the screenshot shows the test scene,
// the screen fader covers the first frame, an old OpenGL is refused plainly, with no display
// the game plays headless, and a desktop player's clicks and keys reach the pointer, on-screen
// buttons and the puzzles' close-ups.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PictureFile.h"
#include "VirtualDisplay.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string errors;  // what the game wrote to stderr
    std::string output;  // and to stdout (the --trace lines)
};

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameWindow : public ::testing::Test {
protected:
    // Runs the game on the test content with `args`; `env` entries are NAME=VALUE, or NAME= to
    // remove one.
    GameRun play(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        return finish(start(std::move(args), env));
    }
    // The same, in the background: the game runs while the test drives the window.
    pid_t start(std::vector<std::string> args, const std::vector<std::string>& env = {},
                const std::string& content = LOWLIGHT_SOURCE_DIR "/tests/platform/gl/content") {
        args.insert(args.begin(), {LOWLIGHT_BINARY, "--content", content, "--data-dir",
                                   (dir_ / "data").string()});
        pid_t pid = fork();
        if (pid != 0) return pid;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const std::string& e : env) {
            size_t eq = e.find('=');
            std::string name = e.substr(0, eq), value = e.substr(eq + 1);
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        int fd = open(errorFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        int out = open(outputFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    GameRun finish(pid_t pid) {
        GameRun r;
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.errors = readText(errorFile());
        r.output = readText(outputFile());
        return r;
    }
    std::string errorFile() const { return (dir_ / "stderr.txt").string(); }
    std::string outputFile() const { return (dir_ / "stdout.txt").string(); }

    std::string shot() const { return (dir_ / "shot.png").string(); }

    engine::testing::TempDir temp_{"lowlight-window"};
    fs::path dir_ = temp_.path();
};

bool isRed(const uint8_t* p) {
    return p[0] > 150 && p[1] < 40 && p[2] < 40;
}

::testing::AssertionResult isColour(const uint8_t* p, int r, int g, int b) {
    if (std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << ")";
}

TEST_F(GameWindow, ScreenshotShowsTheLitRedCubeOnTheClearColour) {
    VirtualDisplay display;
    if (!display.available()) GTEST_SKIP() << "no Xvfb";
    GameRun r = play(
        {"--scene", "RedCube", "--display", "320x240", "--frames", "3", "--screenshot", shot()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    gltest::Picture p;
    ASSERT_TRUE(p.read(shot()));
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 240);
    EXPECT_TRUE(isRed(p.at(160, 120)));
    // The camera clears to (0, 0, 0.4).
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}})
        EXPECT_TRUE(isColour(p.at(x, y), 0, 0, 102)) << x << ", " << y;
}

// Needs the 2D painter: the fader is an immediate-mode GUI texture.
TEST_F(GameWindow, FaderIsBlackOnTheFirstFrameAndClearAfterItsFade) {
    VirtualDisplay display;
    if (!display.available()) GTEST_SKIP() << "no Xvfb";
    struct Case {
        std::vector<std::string> when;
        bool black;
    } cases[] = {{{"--frames", "1"}, true}, {{"--seconds", "2.5"}, false}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--scene", "Fader",        "--display",
                                         "320x240", "--screenshot", shot()};
        args.insert(args.end(), c.when.begin(), c.when.end());
        GameRun r = play(args);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        gltest::Picture p;
        ASSERT_TRUE(p.read(shot()));
        if (c.black) {
            EXPECT_TRUE(isColour(p.at(160, 120), 0, 0, 0)) << c.when[0];
            EXPECT_TRUE(isColour(p.at(5, 5), 0, 0, 0)) << c.when[0];
        } else {
            EXPECT_TRUE(isRed(p.at(160, 120))) << c.when[0];
            EXPECT_TRUE(isColour(p.at(5, 5), 0, 0, 102)) << c.when[0];
        }
    }
}

TEST_F(GameWindow, OldOpenGLIsRefusedNamingBothVersions) {
    VirtualDisplay display;
    if (!display.available()) GTEST_SKIP() << "no Xvfb";
    GameRun r = play({"--scene", "RedCube", "--frames", "1"}, {"MESA_GL_VERSION_OVERRIDE=3.0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("OpenGL 3.0"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("needs OpenGL 3.3"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("--headless"), std::string::npos) << r.errors;
}

TEST_F(GameWindow, WithoutADisplayItPlaysHeadlessButTakesNoScreenshot) {
    struct Case {
        std::vector<std::string> extra;
        int exitCode;
        const char* says;
    } cases[] = {
        {{}, 0, "no display (DISPLAY and WAYLAND_DISPLAY are unset); playing the walkthrough"},
        {{"--screenshot", shot()}, 1, "no screenshot can be taken"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--scene", "RedCube", "--frames", "2"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        GameRun r = play(args, {"DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
        EXPECT_FALSE(fs::exists(shot()));
    }
}

// Runs xdotool words in the background game's window once it is up; false if they fail.
bool drive(const std::string& words) {
    std::string cmd =
        "timeout 30 sh -c 'xdotool search --sync --name Lowlight >/dev/null && " + words + "'";
    return std::system(cmd.c_str()) == 0;
}

bool haveXdotool() {
    return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

// The component of that type on the object at `path` of a --dump, or null.
const engine::Value* componentIn(const engine::Value& dump, const std::string& path,
                                 const std::string& type) {
    for (const engine::Value& o : dump.find("objects")->items())
        if (o.find("path")->asString() == path)
            for (const engine::Value& comp : o.find("components")->items())
                if (comp.find("type")->asString() == type) return &comp;
    return nullptr;
}

// A first-person scene takes the pointer for mouse look at the first click into the window and
// Escape gives it back; a scene with no player leaves its clicks alone.
TEST_F(GameWindow, AClickIntoAPlayingSceneLocksThePointerAndEscapeGivesItBack) {
    VirtualDisplay display;
    if (!display.available()) GTEST_SKIP() << "no Xvfb";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    struct Case {
        const char* scene;
        const char* then;  // more xdotool words after the click
        bool locked;
    } cases[] = {{"Walk", "", true}, {"Walk", "key Escape", false}, {"RedCube", "", false}};
    std::string dump = (dir_ / "dump.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.then);
        pid_t game = start({"--scene", c.scene, "--seconds", "6", "--dump", dump});
        std::string drive =
            "xdotool search --sync --name Lowlight >/dev/null && sleep 1 && "
            "xdotool mousemove 640 360 click 1";
        if (*c.then) drive += std::string(" && sleep 0.3 && xdotool ") + c.then;
        EXPECT_EQ(std::system(("timeout 20 sh -c '" + drive + "'").c_str()), 0);
        GameRun r = finish(game);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        engine::Value v;
        std::string error;
        ASSERT_TRUE(engine::loadJsonFile(dump, v, error)) << error;
        EXPECT_EQ(v.find("settings")->find("cursorLocked")->asBool(), c.locked);
    }
}

// A desktop player in the game's own story levels, mouse only: after the pointer was locked for
// mouse look, the pause menu's buttons and the camcorder's record button are still clicked
// where they are (the pause panel frees the pointer; Tab gives it back in play), and a first
// click on the record button presses it as it takes the pointer.
TEST_F(GameWindow, OnScreenButtonsAreClickedWhereTheyAreAfterThePointerWasLocked) {
    VirtualDisplay display;
    if (!display.available()) GTEST_SKIP() << "no Xvfb";
    if (!haveXdotool()) GTEST_SKIP() << "no xdotool";
    // Screen points of a 1280x720 window: the floor, the pause menu's "Main menu" and the
    // confirmation's "Yes", the camcorder's record button.
    const std::string lock = "mousemove 640 650 click 1 && sleep 0.5 && ";
    const std::string record = "mousemove 1162 558 click 1";
    struct Case {
        const char* what;
        const char* scene;
        std::string words;
        const char* endScene;
        bool recording, locked;
    } cases[] = {
        {"pause, Main menu, Yes", "Level00",
         lock + "xdotool key Escape && sleep 0.5 && xdotool mousemove 640 450 click 1 && "
                "sleep 0.5 && xdotool mousemove 478 432 click 1",
         "MainMenu", false, false},
        {"Tab, then the record button", "IntroSinema",
         lock + "xdotool key Tab && sleep 0.3 && xdotool " + record, "IntroSinema", true, true},
        {"the record button as the first click", "IntroSinema", record, "IntroSinema", true, true},
    };
    std::string dump = (dir_ / "dump.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "data");
        pid_t game = start({"--scene", c.scene, "--seconds", "10", "--dump", dump}, {},
                           LOWLIGHT_SOURCE_DIR "/content");
        EXPECT_TRUE(drive("sleep 1.5 && xdotool " + c.words));
        GameRun r = finish(game);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        engine::Value v;
        std::string error;
        ASSERT_TRUE(engine::loadJsonFile(dump, v, error)) << error;
        EXPECT_EQ(v.find("scene")->asString(), c.endScene);
        EXPECT_EQ(v.find("settings")->find("cursorLocked")->asBool(), c.locked);
        if (!c.recording) continue;
        const engine::Value* camcorder = componentIn(v, "LevelKit/Player/Camcorder", "CineCamera");
        ASSERT_NE(camcorder, nullptr);
        EXPECT_TRUE(camcorder->find("fields")->find("isActive")->asBool());
    }
}

// A desktop player at the puzzles' close-ups, mouse and keys only: the first click, with the
// crosshair on the bomb, takes the pointer and brings the bomb's close-up, which frees it again;
// the left button held on a wire cuts it. The same click on the safe brings its close-up, where
// D turns the dial with the pointer resting on the door. The close-ups are heard (their cameras
// listen while the player is away), so the game warns of nothing.
TEST_F(GameWindow, TheBombsWiresAndTheSafesDialAnswerTheMouseAndKeysInTheirCloseUps) {
    VirtualDisplay display;
    if (!display.available()) GTEST_SKIP() << "no Xvfb";
    if (!haveXdotool()) GTEST_SKIP() << "no xdotool";
    // Screen points of a 1280x720 window: the crosshair, the second wire of the bomb's close-up,
    // the safe's door in its close-up.
    const std::string take = "mousemove 640 360 click 1 && sleep 1 && xdotool ";
    struct Case {
        const char* what;
        const char* lookAt;  // where the script turns the view
        std::string words;
        const char* heard;  // the trace line the close-up gives
        bool stillUp;       // the close-up is up when the run ends
    } cases[] = {
        {"the bomb's wire", "Bomb",
         take + "mousemove 577 190 mousedown 1 && sleep 1.6 && xdotool mouseup 1",
         " sound Bomb(Clone) puzzles/cut ", false},
        {"the safe's dial", "Safe/Hinge/Door",
         take + "mousemove 600 400 keydown d && sleep 1 && xdotool keyup d",
         " sound Safe(Clone) puzzles/dial_turn ", true},
    };
    const std::string dump = (dir_ / "dump.json").string();
    const std::string script = (dir_ / "look.input").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "data");
        std::ofstream(script) << "0.2 look-at " << c.lookAt << "\n";
        pid_t game = start({"--scene", "test/puzzles", "--seconds", "9", "--input", script,
                            "--trace", "--dump", dump},
                           {}, LOWLIGHT_SOURCE_DIR "/content");
        EXPECT_TRUE(drive("sleep 1.5 && xdotool " + c.words));
        GameRun r = finish(game);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_NE(r.output.find(c.heard), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(" log warning "), std::string::npos) << r.output;
        if (!c.stillUp) continue;
        engine::Value v;
        std::string error;
        ASSERT_TRUE(engine::loadJsonFile(dump, v, error)) << error;
        EXPECT_FALSE(v.find("settings")->find("cursorLocked")->asBool()) << "the pointer is free";
        const engine::Value* safe = componentIn(v, "Safe(Clone)", "LHsafeLock1");
        ASSERT_NE(safe, nullptr);
        EXPECT_NE(safe->find("fields")->find("dialTarget")->asNumber(), 0) << "the dial turned";
    }
}

}  // namespace
