/*
 * Runs the game in a window, or headless when there is no display. runWindowed picks the path; for
 * a window it hands runWorld to runGame, and runWorld builds the runtime, opens a Session, boots
 * the game and loops in Session::play. A pass of that loop polls events, ticks the game, renders
 * into an off-screen target and presents it. Screenshots read that same target, so they show the
 * picture last rendered.
 */
#include "platform/app/Windowed.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/RunSetup.h"
#include "platform/app/Window.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/SceneManager.h"
#include "platform/sound/SoundOutput.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A data folder that lives as long as the object: the demo must not overwrite the player's
// saved progress and settings.
class ThrowawayFolder {
public:
    // mkdtemp fills in the X's of the pattern in place, hence the writable data(). If it fails,
    // path_ stays empty, which the destructor and playHeadlessInstead both test for.
    ThrowawayFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lowlight-demo-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ThrowawayFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Prints a line for each scene the demo reaches, unless the full trace does already.
class SceneLines {
public:
    // The handler holds `out` by reference, so the stream has to outlive this object.
    SceneLines(bool on, std::ostream& out) : on_(on) {
        if (on_)
            token_ = SceneManager::onSceneActivated.add(
                [&out](const std::string& name) { out << "scene " << name << std::endl; });
    }
    ~SceneLines() {
        if (on_) SceneManager::onSceneActivated.remove(token_);
    }
    SceneLines(const SceneLines&) = delete;
    SceneLines& operator=(const SceneLines&) = delete;

private:
    bool on_;
    int token_ = 0;
};

int playHeadlessInstead(const RunOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.screenshotFile.empty()) {
        err << "lowlight: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no screenshot "
               "can be taken\n";
        return kExitFailed;
    }
    err << "lowlight: no display (DISPLAY and WAYLAND_DISPLAY are unset); playing the "
           "walkthrough headless\n";
    RunOptions o = options;
    o.headless = true;
    std::string demo = o.contentDir + "/demo/walkthrough.input";
    std::error_code ec;
    // An input file that was given wins over the demo. With the error_code form, a failed lookup
    // counts as no demo instead of throwing.
    bool playsDemo = o.inputFile.empty() && std::filesystem::is_regular_file(demo, ec);
    if (playsDemo) o.inputFile = demo;
    // Lives until runHeadless has returned, so the folder is there for the whole run. It is used
    // only for the demo and only when no data folder was given; if it could not be made, o.dataDir
    // stays as it was.
    ThrowawayFolder scratch;
    if (playsDemo && !o.dataDirGiven && !scratch.path().empty()) o.dataDir = scratch.path();
    SceneLines lines(!o.trace, out);
    return runHeadless(o, out, err);
}

// Frames per second the loop holds to: the game's target, else the display's refresh rate.
int frameCap() {
    int fps = Application::targetFrameRate();
    return fps > 0 ? fps : Screen::refreshRate();
}

// The fields are padded with zeros, so names sort by time. With a four-digit year the name has 30
// characters, well inside the buffer.
std::string screenshotName() {
    DateTime t = DateTime::Now();
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d.png", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    return (std::filesystem::path(Application::persistentDataPath()) / name).string();
}

// The window, the renderer and the picture they share, for one run.
class Session {
public:
    Session(const RunOptions& o, std::ostream& err) : o_(o), err_(err) {}
    // The capture provider holds `this`, so it has to be unhooked before the members go.
    ~Session() {
        setScreenCaptureProvider({});
        SoundOutput::stop();
    }

    bool open();
    int play(Runtime& rt);

private:
    bool finished(int frames, double seconds) const;
    void frame(Runtime& rt, double dt);
    bool savePicture(const std::string& path);

    const RunOptions& o_;
    std::ostream& err_;
    // Members are destroyed in reverse order, so the render target and the renderer go while the
    // window still exists.
    Window window_;
    gl::SceneRenderer renderer_;
    gl::RenderTarget screen_;  // the last frame, at the game's screen size
    std::vector<uint8_t> pixels_;
};

// The window comes first because the renderer's OpenGL calls need a context. Either of the two
// failing ends the run, while missing sound is only logged.
bool Session::open() {
    WindowOptions wo;
    wo.width = Screen::width();
    wo.height = Screen::height();
    std::string error;
    if (!window_.open(wo, error)) {
        err_ << "lowlight: " << error << "; run with --headless to play without a window\n";
        return false;
    }
    if (!renderer_.init(o_.contentDir, error)) {
        err_ << "lowlight: the renderer cannot start (" << error
             << "); run with --headless to play without a window\n";
        return false;
    }
    setScreenCaptureProvider([this](std::vector<uint8_t>& rgba, int& w, int& h) {
        // Without this test a capture with no framebuffer would read framebuffer 0, which in
        // OpenGL is the window's own.
        if (!screen_.framebuffer()) return false;
        w = screen_.width();
        h = screen_.height();
        gl::readPixels(screen_.framebuffer(), w, h, rgba);
        return true;
    });
    std::string why;
    if (!SoundOutput::start(why)) Log::warning("no sound: " + why);
    return true;
}

bool Session::finished(int frames, double seconds) const {
    if (Application::quitRequested()) return true;
    if (o_.frames > 0 && frames >= o_.frames) return true;
    // Zero or less means no limit. The epsilon lets a time that rounding left a hair short of the
    // limit count as reached.
    return o_.seconds > 0 && seconds + Time::kEpsilon >= o_.seconds;
}

void Session::frame(Runtime& rt, double dt) {
    rt.tick(dt);
    SoundOutput::update(dt);
    window_.applyGameSettings();
    // Read after the tick, so a screen size the game has just changed applies to this very frame.
    int w = Screen::width(), h = Screen::height();
    if (!screen_.ensure(w, h)) {
        Log::error("renderer: the driver refuses a " + std::to_string(w) + "x" + std::to_string(h) +
                   " screen");
        // Nothing is drawn, but play() still counts the frame, so a frame limit is reached all the
        // same.
        return;
    }
    renderer_.render(screen_.framebuffer(), w, h, Time::unscaledTime);
    window_.present(screen_.framebuffer(), w, h);
    if (window_.screenshotAsked() && savePicture(screenshotName())) Log::info("screenshot saved");
}

bool Session::savePicture(const std::string& path) {
    int w = 0, h = 0;
    std::string error;
    // When the capture fails, writePng is not run and `error` stays empty; the message below then
    // says "no picture".
    if (captureScreen(pixels_, w, h) && writePng(path, w, h, pixels_, error)) return true;
    err_ << "lowlight: the screenshot was not saved: "
         << (error.empty() ? std::string("no picture") : error) << '\n';
    return false;
}

int Session::play(Runtime& rt) {
    int frames = 0;
    Clock::time_point start = Clock::now(), last = start;
    bool open = true;
    while (open && !finished(frames, Time::unscaledTime)) {
        Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Closing the window does not cut the pass short: the frame is still played, and the loop
        // ends at its next test.
        open = window_.pollEvents();
        frame(rt, dt);
        ++frames;
        // The budget runs from the start of the pass, so work counts toward it: at 60 frames per
        // second, 10 ms of work leaves about 6.7 ms of sleep. A pass that overran does not sleep.
        // The max keeps the divisor at 1 or more.
        auto budget = std::chrono::duration<double>(1.0 / std::max(frameCap(), 1));
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(budget));
    }
    if (!o_.screenshotFile.empty() && !savePicture(o_.screenshotFile)) return kExitFailed;
    return kExitOk;
}

int runWorld(const RunOptions& o, std::vector<InputEvent>* script, std::ostream& err) {
    RuntimeOptions ro;
    ro.fixedFrameTime = 0;  // the real clock
    ro.seed = o.seed;
    // Declared before the session, so it outlives it.
    Runtime rt(ro);
    RandomF::InitState(o.seed);
    Session session(o, err);
    // The first failure stops the chain, so the game boots only once the window and the renderer
    // are up, and the script comes after the boot.
    if (!session.open() || !openAndBoot(o, err) || !playScript(o, script, err)) return kExitFailed;
    int code = session.play(rt);
    // The dump is tried even when play() failed, and a failed dump turns a good exit code into
    // kExitFailed.
    return dumpIfAsked(o, err) ? code : kExitFailed;
}

}  // namespace

int runWindowed(const RunOptions& o, std::ostream& out, std::ostream& err) {
    if (!displayAvailable()) return playHeadlessInstead(o, out, err);
    return runGame(o, out, err, runWorld);
}

}  // namespace engine
