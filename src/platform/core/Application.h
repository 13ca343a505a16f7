#pragma once
// Application-wide services: quitting, the persistent data folder, the frame-rate target, the
// screen and display the game sees, and the local date and time.
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();
    static void resetQuit();

    // Where the game keeps its files (photos). Default: $XDG_DATA_HOME/lowlight, else
    // ~/.local/share/lowlight; --data-dir and tests replace it. Nothing is created here.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string path);

    // Frames per second the front end aims for; -1 = the platform default.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // A short name of the platform the game runs on ("desktop" by default; the front end sets it).
    static const std::string& platform();
    static void setPlatform(std::string name);
    // Played with keys and a mouse rather than touched: the windowed and headless front ends
    // keep "desktop"; a phone build names its own platform.
    static bool isDesktop();

    // Back to the defaults above, quit flag cleared (tests, a new headless run).
    static void reset();
};

struct Resolution {
    int width = 0;        // pixels
    int height = 0;       // pixels
    int refreshRate = 0;  // Hz
};

// The display is what the device has (--display WxH, default 1280x720 at 60 Hz); the screen is
// what the game renders at, which SetResolution changes and the display never follows.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void setFullScreen(bool on);
    static Resolution currentResolution();  // the display
    // The refresh rate last asked for by SetResolution, or the display's when none was given.
    static int refreshRate();

    // Records the request; the windowed front end applies it. refreshRate 0 = not given.
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);

    // Sets the display and resets the screen to match it.
    static void setDisplay(int width, int height, int refreshRate = 60);
    // "1920x1080": decimal width, a lowercase x, decimal height, each 1..16384, no spaces.
    static bool parseDisplay(std::string_view text, int& width, int& height);

    static void reset();  // 1280x720 at 60 Hz, not full screen
};

// A local calendar date and time, to the second.
struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;

    static DateTime Now();  // local time, or the fixed time while one is set
    static void setFixedNow(const DateTime& t);
    static void clearFixedNow();

    // The platform's default text form, "M/d/yyyy h:mm:ss AM|PM": "1/5/2027 12:00:00 PM".
    std::string toString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
