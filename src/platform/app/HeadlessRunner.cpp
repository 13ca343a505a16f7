#include "platform/app/HeadlessRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/app/Dump.h"
#include "platform/app/Trace.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Observe.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/InputSubsystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {


bool readScript(const std::string& file, std::vector<InputEvent>& events, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "lowlight: cannot read the input script " << file << '\n';
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (parseInputScript(text.str(), events, error)) return true;
    err << "lowlight: " << file << ": " << error << '\n';
    return false;
}

void setUpPlatform(const RunOptions& o) {
    Application::reset();
    Screen::setDisplay(o.displayWidth, o.displayHeight);
    Application::setPersistentDataPath(o.dataDir);
    Log::setPrintLevel(o.logLevel);
}

// Traces while it lives, with a scene line for every scene that becomes active.
class TraceSession {
public:
    TraceSession(bool on, std::ostream& out) : on_(on) {
        if (!on_) return;
        Trace::start(out);
        token_ =
            SceneManager::onSceneActivated.add([](const std::string& name) { Trace::scene(name); });
        soundToken_ = observe::soundStarted().add(
            [](const std::string& path, const std::string& clip, float volume) {
                Trace::sound(path, clip, volume);
            });
        guiToken_ = observe::guiText().add([](const std::string& text) { Trace::gui(text); });
    }
    ~TraceSession() {
        if (!on_) return;
        SceneManager::onSceneActivated.remove(token_);
        observe::soundStarted().remove(soundToken_);
        observe::guiText().remove(guiToken_);
        Trace::stop();
    }
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

private:
    bool on_;
    int token_ = 0;
    int soundToken_ = 0;
    int guiToken_ = 0;
};

bool openAndBoot(const RunOptions& o, std::ostream& err) {
    std::vector<std::string> errors;
    if (!openContent(o.contentDir, errors)) {
        for (const std::string& e : errors) err << "error: " << e << '\n';
        err << "lowlight: the content folder " << o.contentDir << " cannot be used\n";
        return false;
    }
    std::string first = o.scene;
    if (first.empty() && !SceneManager::buildList().empty()) first = SceneManager::buildList()[0];
    if (first.empty()) {
        err << "lowlight: " << o.contentDir << "/build.json lists no scene to start\n";
        return false;
    }
    // The scene manager logs each fault as an error, printed whatever the log level.
    if (SceneManager::LoadSceneNow(first)) return true;
    err << "lowlight: the scene '" << first << "' could not be loaded\n";
    return false;
}

enum class Stop { No, Done, SafetyLimit };

Stop shouldStop(const RunOptions& o) {
    if (Application::quitRequested()) return Stop::Done;
    if (o.frames > 0 && Time::frameCount >= o.frames) return Stop::Done;
    // Unscaled time, so that a paused game (time scale 0) still ends.
    if (o.seconds > 0 && Time::unscaledTime + Time::kEpsilon >= o.seconds) return Stop::Done;
    bool unbounded = o.frames == 0 && o.seconds == 0;
    if (unbounded && Time::unscaledTime + Time::kEpsilon >= kHeadlessSafetyLimit)
        return Stop::SafetyLimit;
    return Stop::No;
}

void runFrames(Runtime& rt, const RunOptions& o, std::ostream& err) {
    Stop stop;
    do {
        rt.tick();
        stop = shouldStop(o);
    } while (stop == Stop::No);
    if (stop == Stop::SafetyLimit)
        err << "lowlight: stopped at the safety limit of " << kHeadlessSafetyLimit
            << " s of game time (give --frames, --seconds or a quit)\n";
}

// One run of the world; the runtime is gone (every OnDestroy done) when this returns.
int runWorld(const RunOptions& o, std::vector<InputEvent>* script, std::ostream& err) {
    RuntimeOptions ro;
    ro.fixedFrameTime = o.dt;
    ro.seed = o.seed;
    Runtime rt(ro);
    RandomF::InitState(o.seed);
    if (!openAndBoot(o, err)) return kExitFailed;
    if (script) {
        // Button and axis names are known once the content's input table is read.
        std::string error;
        if (!checkInputScriptNames(*script, error)) {
            err << "lowlight: " << o.inputFile << ": " << error << '\n';
            return kExitFailed;
        }
        InputSubsystem::current().play(std::move(*script));
    }
    runFrames(rt, o, err);
    if (o.dumpFile.empty()) return kExitOk;
    std::string error;
    if (writeDump(o.dumpFile, SceneManager::GetActiveScene().name, error)) return kExitOk;
    err << "lowlight: " << error << '\n';
    return kExitFailed;
}

}  // namespace

int runHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<InputEvent> script;
    if (!o.inputFile.empty() && !readScript(o.inputFile, script, err)) return kExitFailed;
    setUpPlatform(o);
    TraceSession trace(o.trace, out);
    if (!PlayerPrefs::open(o.dataDir)) {
        err << "lowlight: cannot use the data folder " << o.dataDir << '\n';
        return kExitFailed;
    }
    int code = runWorld(o, o.inputFile.empty() ? nullptr : &script, err);
    if (!PlayerPrefs::store().flush()) {
        err << "lowlight: the preferences could not be saved to " << PlayerPrefs::store().path()
            << '\n';
        code = kExitFailed;
    }
    PlayerPrefs::close();
    return code;
}

}  // namespace engine
