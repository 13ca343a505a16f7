#include "platform/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}
}  // namespace

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/lowlight";
    return homeDir() + "/.local/share/lowlight";
}

PrefsStore& PlayerPrefs::store() {
    // The store flushes when it is destroyed at exit and may log then: touching the log first
    // makes the log's state outlive it.
    Log::printLevel();
    static PrefsStore current;
    return current;
}

}  // namespace engine
