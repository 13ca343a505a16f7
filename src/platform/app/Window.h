#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, its events fed to the
// input module, and the game's screen requests (size, full screen, cursor) applied to it.
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 1280, height = 720;  // pixels
    bool fullScreen = false;
    bool hidden = false;  // tests and benchmarks draw off-screen
    std::string title = "Lowlight";
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current, vsync off (the frame cap is the game's).
    // False with one line in `error` when there is no display to open it on, or the display's
    // OpenGL is older than 3.3 (the line names the version found).
    bool open(const WindowOptions& options, std::string& error);

    // Feeds the waiting events to the input module. False once the window was asked to close.
    // F11 toggles full screen; F12 asks for a screenshot (screenshotAsked()).
    bool pollEvents();
    // True once after F12 was pressed.
    bool screenshotAsked();

    // Makes the window follow the game's screen size and full-screen flag, and the pointer the
    // game's cursor lock and visibility. A size the player drags the window to becomes the
    // game's screen size.
    void applyGameSettings();

    // Stretches framebuffer `source` (width x height) over the whole window and shows it.
    void present(unsigned source, int width, int height);

    int drawableWidth() const;
    int drawableHeight() const;
    const std::string& glVersion() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True when the environment names a display a window can open on (DISPLAY or WAYLAND_DISPLAY).
bool displayAvailable();

}  // namespace engine
