/*
 * Carries a run from its options to an exit code. runGame reads the script, sets up the platform,
 * starts the trace and calls the given world between opening and closing the preferences.
 * openAndBoot, playScript and dumpIfAsked are steps for a world to call in that order, since the
 * script needs the loaded content and the dump names the active scene. A step that fails writes
 * its reason to `err` and returns false or kExitFailed.
 */
#include "platform/app/RunSetup.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/app/Dump.h"
#include "platform/app/Trace.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Observe.h"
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

// The reset comes before the settings, so that it cannot undo them.
void setUpPlatform(const RunOptions& o) {
    Application::reset();
    Screen::setDisplay(o.displayWidth, o.displayHeight);
    Application::setPersistentDataPath(o.dataDir);
    Log::setPrintLevel(o.logLevel);
}
}  // namespace

namespace {
// The store is flushed even when the body failed, so a failed run still keeps its preferences. A
// failed flush replaces the body's code: a run that returned success then ends as kExitFailed.
int withPreferences(const RunOptions& o, std::ostream& err, const std::function<int()>& body) {
    if (!PlayerPrefs::open(o.dataDir)) {
        err << "lowlight: cannot use the data folder " << o.dataDir << '\n';
        return kExitFailed;
    }
    int code = body();
    if (!PlayerPrefs::store().flush()) {
        err << "lowlight: the preferences could not be saved to " << PlayerPrefs::store().path()
            << '\n';
        code = kExitFailed;
    }
    PlayerPrefs::close();
    return code;
}
}  // namespace

int runGame(const RunOptions& o, std::ostream& out, std::ostream& err, const RunWorld& world) {
    std::vector<InputEvent> script;
    // The script is read before anything is set up, so a faulty one ends the run with no trace
    // started and no preferences opened.
    if (!o.inputFile.empty() && !readScript(o.inputFile, script, err)) return kExitFailed;
    setUpPlatform(o);
    // Lives until runGame returns, so the trace also covers the saving and closing of the
    // preferences.
    TraceSession trace(o.trace, out);
    // A null script means that none was asked for; an input file without events still arrives as a
    // pointer to an empty list.
    return withPreferences(o, err,
                           [&] { return world(o, o.inputFile.empty() ? nullptr : &script, err); });
}

bool openAndBoot(const RunOptions& o, std::ostream& err) {
    std::vector<std::string> errors;
    if (!openContent(o.contentDir, errors)) {
        for (const std::string& e : errors) err << "error: " << e << '\n';
        err << "lowlight: the content folder " << o.contentDir << " cannot be used\n";
        return false;
    }
    // A scene named in the options wins; otherwise the first entry of the build list is taken, and
    // an empty list is an error.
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

bool playScript(const RunOptions& o, std::vector<InputEvent>* script, std::ostream& err) {
    if (!script) return true;
    std::string error;
    if (!checkInputScriptNames(*script, error)) {
        err << "lowlight: " << o.inputFile << ": " << error << '\n';
        return false;
    }
    // The events are moved out, so the caller's list must not be read after this.
    InputSubsystem::current().play(std::move(*script));
    // The first scene came in before the script: a section waiting for it starts now.
    InputSubsystem::current().sceneActivated(SceneManager::GetActiveScene().name);
    return true;
}

bool dumpIfAsked(const RunOptions& o, std::ostream& err) {
    if (o.dumpFile.empty()) return true;
    std::string error;
    if (writeDump(o.dumpFile, SceneManager::GetActiveScene().name, error)) return true;
    err << "lowlight: " << error << '\n';
    return false;
}

TraceSession::TraceSession(bool on, std::ostream& out) : on_(on) {
    if (!on_) return;
    Trace::start(out);
    token_ =
        SceneManager::onSceneActivated.add([](const std::string& name) { Trace::scene(name); });
    soundToken_ =
        observe::soundStarted().add([](const std::string& path, const std::string& clip,
                                       float volume) { Trace::sound(path, clip, volume); });
    guiToken_ = observe::guiText().add([](const std::string& text) { Trace::gui(text); });
    lineToken_ = observe::traceLine().add(
        [](std::string_view kind, const std::string& text) { Trace::channel(kind, text); });
}

// The listeners are removed before the trace stops. When the session is off it added none and must
// not call Trace::stop, which would end a trace started elsewhere.
TraceSession::~TraceSession() {
    if (!on_) return;
    SceneManager::onSceneActivated.remove(token_);
    observe::soundStarted().remove(soundToken_);
    observe::guiText().remove(guiToken_);
    observe::traceLine().remove(lineToken_);
    Trace::stop();
}

}  // namespace engine
