/*
 * Holds process-wide settings in three function-local statics: one for the application, one for
 * the screen and one for an optional fixed time. Setters only record values here; whoever runs the
 * frame loop or window has to read them and act. Each reset() replaces its own state with a fresh
 * default, and a fixed time outlasts both resets until clearFixedNow().
 */
#include "platform/core/Application.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace engine {

namespace {

std::string defaultDataPath() {
    // A variable that is set but empty counts as unset; otherwise the path would become
    // "/lowlight" at the file system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/lowlight";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/lowlight";
    return "lowlight-data";
}

struct AppState {
    bool quit = false;
    // Evaluated whenever an AppState is built, so Application::reset() reads the environment
    // again.
    std::string dataPath = defaultDataPath();
    int targetFrameRate = -1;
    std::string platform = "desktop";
};

AppState& app() {
    static AppState s;
    return s;
}

struct ScreenState {
    Resolution display{1280, 720, 60};
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    int requestedRefreshRate = 0;  // 0 = none given
};

ScreenState& screen() {
    static ScreenState s;
    return s;
}

std::optional<DateTime>& fixedNow() {
    static std::optional<DateTime> t;
    return t;
}

constexpr int kMaxDisplaySide = 16384;

// The whole text must be digits in range: "1080p" fails because parsing stops before the end, and
// "0" fails the range test. out may already be overwritten when this returns false.
bool parseSide(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && out >= 1 && out <= kMaxDisplaySide;
}

}  // namespace

void Application::Quit() {
    app().quit = true;
}
bool Application::quitRequested() {
    return app().quit;
}
void Application::resetQuit() {
    app().quit = false;
}
const std::string& Application::persistentDataPath() {
    return app().dataPath;
}
void Application::setPersistentDataPath(std::string path) {
    app().dataPath = std::move(path);
}
int Application::targetFrameRate() {
    return app().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    app().targetFrameRate = fps;
}
const std::string& Application::platform() {
    return app().platform;
}
void Application::setPlatform(std::string name) {
    app().platform = std::move(name);
}
bool Application::isDesktop() {
    return app().platform == "desktop";
}
void Application::reset() {
    app() = AppState{};
}

int Screen::width() {
    return screen().width;
}
int Screen::height() {
    return screen().height;
}
bool Screen::fullScreen() {
    return screen().fullScreen;
}
void Screen::setFullScreen(bool on) {
    screen().fullScreen = on;
}
Resolution Screen::currentResolution() {
    return screen().display;
}

int Screen::refreshRate() {
    const ScreenState& s = screen();
    return s.requestedRefreshRate > 0 ? s.requestedRefreshRate : s.display.refreshRate;
}

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    ScreenState& s = screen();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    // A rate of 0 or less keeps the rate from an earlier call, so changing only the size does not
    // lose it.
    if (refreshRate > 0) s.requestedRefreshRate = refreshRate;
}

void Screen::setDisplay(int width, int height, int refreshRate) {
    ScreenState& s = screen();
    s.display = {width, height, refreshRate};
    s.width = width;
    s.height = height;
    // Forgets a rate requested for the previous display, so refreshRate() reports the new
    // display's.
    s.requestedRefreshRate = 0;
}

bool Screen::parseDisplay(std::string_view text, int& width, int& height) {
    // Splits at the first x, so in "1x2x3" the height text is "2x3" and is refused.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // Parsed into locals because parseSide can write a value it then refuses; the caller's width
    // and height change only when both sides pass.
    int w, h;
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

void Screen::reset() {
    screen() = ScreenState{};
}

DateTime DateTime::Now() {
    if (fixedNow()) return *fixedNow();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void DateTime::setFixedNow(const DateTime& t) {
    fixedNow() = t;
}
void DateTime::clearFixedNow() {
    fixedNow().reset();
}

std::string DateTime::toString() const {
    // Hours 0 and 12 both show as 12, while 13 shows as 1; AM or PM comes from the 24-hour value.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, hour12, minute,
                  second, hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace engine
