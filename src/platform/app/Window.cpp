/*
 * Joins an SDL window to the engine's Input and Screen state in both directions. pollEvents drains
 * SDL's queue through Impl::handle, which passes keys, pointer, touches and wheel to Input and new
 * sizes to Screen. applyGameSettings then compares what the game asks for with what was last
 * applied and changes the window only where they differ. Impl keeps those last values, and its
 * MouseLookLock hears of left clicks, Escape and Tab on the way. open must succeed before the
 * calls that use the window, such as present.
 */
#include "platform/app/Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/app/MouseLookLock.h"
#include "platform/app/WindowInput.h"
#include "platform/core/Application.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/gl/GlApi.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr int kNeedMajor = 3, kNeedMinor = 3;

// "4.5 (Core Profile) Mesa 22.3.6" -> 4, 5.
bool parseGlVersion(const char* text, int& major, int& minor) {
    return text && std::sscanf(text, "%d.%d", &major, &minor) == 2;
}

// glGetString can return null, which a std::string must not be built from; an empty string stands
// for an unknown version.
std::string currentGlVersion() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "";
}

// What the display offers without asking for a version: for the message when 3.3 fails.
std::string offeredGlVersion(SDL_Window* w) {
    // Drops the version and profile that open() asked for, so that the driver gives its default
    // context.
    SDL_GL_ResetAttributes();
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) return "";
    std::string v = currentGlVersion();
    SDL_GL_DeleteContext(c);
    return v;
}

// A first-person player in control: a click into the window may take the pointer for mouse
// look. Menus have no player, so their clicks are never taken.
bool playing() {
    // A tagged object without the controller, or with the controller disabled, counts as not
    // playing.
    GameObject* player = GameObject::FindWithTag("Player");
    auto* legs = player ? player->GetComponent<FirstPersonController>() : nullptr;
    return legs && legs->enabled();
}

}  // namespace

bool displayAvailable() {
    // A variable that is set but empty counts as missing.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    std::string glVersion;
    bool screenshot = false;
    // What was last applied to the window, to notice the game's new requests.
    int screenW = 0, screenH = 0;
    bool fullScreen = false;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorShown = true;
    // The first relative motion after the pointer is locked carries the jump to the window's
    // centre, not a move of the player's hand: it would spin the view.
    bool skipNextMotion = false;
    // Likewise the first position of a free pointer in the window: placed, not moved.
    bool pointerPlaced = false;
    MouseLookLock mouseLook;

    // Goes in reverse order of creation, as the context needs its window and the window needs the
    // video subsystem. The tests allow for an open() that failed half way, which leaves its
    // clean-up to this destructor.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const WindowOptions& o, std::string& error);
    bool makeContext(std::string& error);
    void handle(const SDL_Event& e, bool& open);
    void key(const SDL_KeyboardEvent& k);
    void pointerMoved(const SDL_MouseMotionEvent& m);
    void button(const SDL_MouseButtonEvent& b);
    void finger(const SDL_TouchFingerEvent& f);
    Vector2 toScreen(float windowX, float windowY) const;
    void followResize(int w, int h);
};

bool Window::Impl::open(const WindowOptions& o, std::string& error) {
    // Touches come as touches; the game reads the mouse from the mouse alone.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted = true;
    // These must be set before the window is created, because SDL picks the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kNeedMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kNeedMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              o.width, o.height, flags);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    if (!makeContext(error)) return false;
    // Records the options as already applied, so the first applyGameSettings() changes size or
    // mode only if Screen asks for something else.
    screenW = o.width;
    screenH = o.height;
    fullScreen = o.fullScreen;
    return true;
}

bool Window::Impl::makeContext(std::string& error) {
    context = SDL_GL_CreateContext(window);
    int major = 0, minor = 0;
    if (context) {
        glVersion = currentGlVersion();
        parseGlVersion(glVersion.c_str(), major, minor);
    }
    // The version is read back from the context and compared: 4.0 passes on its major number
    // alone, 3.2 fails on the minor. Text that cannot be parsed leaves 0.0 or a partial version,
    // which is held to the same test.
    if (context && (major > kNeedMajor || (major == kNeedMajor && minor >= kNeedMinor))) {
        SDL_GL_SetSwapInterval(0);
        return true;
    }
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    // A default context is tried only when the first attempt gave no version text; otherwise the
    // version already found goes into the message.
    std::string found = glVersion.empty() ? offeredGlVersion(window) : glVersion;
    error = "this display offers " +
            (found.empty() ? std::string("no OpenGL") : "OpenGL " + found) +
            "; the game needs OpenGL 3.3 (core profile)";
    return false;
}

// Scales window units to the game's screen. In a 1280x720 window with a 640x360 screen, (320, 180)
// becomes (160, 270). The max keeps a window of zero size from dividing by zero.
Vector2 Window::Impl::toScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = float(Screen::width()) / float(std::max(ww, 1));
    float sy = float(Screen::height()) / float(std::max(wh, 1));
    return {x * sx, (float(wh) - y) * sy};  // the game's y runs up
}

void Window::Impl::key(const SDL_KeyboardEvent& k) {
    // A held key counts as one press; with repeats let through, holding F11 would keep toggling
    // full screen.
    if (k.repeat) return;
    bool down = k.type == SDL_KEYDOWN;
    KeyCode code = keyCodeForScancode(k.keysym.scancode);
    if (down && code == KeyCode::F11) Screen::setFullScreen(!Screen::fullScreen());
    if (down && code == KeyCode::F12) screenshot = true;
    // The panel state is read before Input hears of the key, so it is the state the player pressed
    // Escape in.
    if (down && code == KeyCode::Escape) mouseLook.escape(Input::panelOpen());
    if (down && code == KeyCode::Tab) mouseLook.giveBack();
    if (code != KeyCode::None) Input::setKey(code, down);
}

void Window::Impl::pointerMoved(const SDL_MouseMotionEvent& m) {
    // SDL marks mouse events made from touches with this id; finger() handles the touches
    // themselves.
    if (m.which == SDL_TOUCH_MOUSEID) return;
    if (SDL_GetRelativeMouseMode()) {
        // The vertical motion is negated because SDL counts downwards and the game upwards.
        if (!skipNextMotion) Input::addPointerMotion(float(m.xrel), -float(m.yrel));
        skipNextMotion = false;
        return;
    }
    Vector2 p = toScreen(float(m.x), float(m.y));
    if (!pointerPlaced)
        Input::placePointer(p.x, p.y);
    else
        Input::setPointer(p.x, p.y);
    pointerPlaced = true;
}

void Window::Impl::finger(const SDL_TouchFingerEvent& f) {
    // SDL's finger id has 64 bits; the mask brings it into the range of a non-negative int.
    int id = int(f.fingerId & 0x7fffffff);
    // SDL gives touches as fractions of the window, so no window size is needed: f.y = 0.25 on a
    // screen 720 high gives y = 540.
    float x = f.x * float(Screen::width()), y = (1 - f.y) * float(Screen::height());
    if (f.type == SDL_FINGERDOWN)
        Input::addTouch(id, x, y);
    else if (f.type == SDL_FINGERMOTION)
        Input::moveTouch(id, x, y);
    else
        Input::endTouch(id);
}

void Window::Impl::followResize(int w, int h) {
    // While full screen the window is the desktop's size and the picture is stretched to it.
    if (fullScreen || (w == screenW && h == screenH)) return;
    // Recording the size here as well as in Screen keeps applyGameSettings() from taking the
    // player's drag for a request by the game.
    screenW = w;
    screenH = h;
    Screen::SetResolution(w, h, false);
}

void Window::Impl::button(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID) return;
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    // The game's buttons: 0 left ("Fire1", taps), 1 right, 2 middle ("Fire3").
    if (b.button == SDL_BUTTON_LEFT) {
        if (down)
            mouseLook.press(playing(), Input::lockState(), Input::panelOpen());
        else
            mouseLook.release();
        Input::setPointerButton(0, down);
    } else if (b.button == SDL_BUTTON_RIGHT) {
        Input::setPointerButton(1, down);
    } else if (b.button == SDL_BUTTON_MIDDLE) {
        Input::setPointerButton(2, down);
    }
}

// `open` is only ever set to false here, so later events in the same poll cannot undo a request to
// close.
void Window::Impl::handle(const SDL_Event& e, bool& open) {
    switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key);
            break;
        case SDL_MOUSEMOTION:
            pointerMoved(e.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button(e.button);
            break;
        case SDL_MOUSEWHEEL:
            Input::addScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger);
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this for sizes set by the program as well as by the player; followResize
            // ignores a size that is already recorded.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                followResize(e.window.data1, e.window.data2);
            // The pointer may come back in at a different spot, and the jump from where it left
            // must not count as a move.
            if (e.window.event == SDL_WINDOWEVENT_ENTER) pointerPlaced = false;
            break;
        default:
            break;
    }
}

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::open(const WindowOptions& options, std::string& error) {
    return impl_->open(options, error);
}

bool Window::pollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e, open);
    return open;
}

bool Window::screenshotAsked() {
    // Asking clears the request, so several presses of F12 between two calls give one screenshot.
    bool asked = impl_->screenshot;
    impl_->screenshot = false;
    return asked;
}

void Window::applyGameSettings() {
    Impl& s = *impl_;
    // Full screen is settled before the size, because the size step below reads the new
    // s.fullScreen.
    if (Screen::fullScreen() != s.fullScreen) {
        s.fullScreen = Screen::fullScreen();
        SDL_SetWindowFullscreen(s.window, s.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (Screen::width() != s.screenW || Screen::height() != s.screenH) {
        s.screenW = Screen::width();
        s.screenH = Screen::height();
        if (!s.fullScreen) SDL_SetWindowSize(s.window, s.screenW, s.screenH);
    }
    // The lock the game asked for goes in and the lock the pointer should have comes out. It is
    // written back to Input, so the block below follows one value whichever side changed it.
    MouseLookLock::Frame f{playing(), Input::panelOpen(), Input::GetMouseButton(0),
                           Input::lockState()};
    if (CursorLockMode want = s.mouseLook.afterFrame(f); want != f.lock) Input::setLockState(want);
    if (Input::lockState() != s.lock) {
        s.lock = Input::lockState();
        SDL_SetRelativeMouseMode(s.lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        // Motion still in the queue was measured in the old mode and would be misread in the new
        // one.
        SDL_FlushEvent(SDL_MOUSEMOTION);
        s.skipNextMotion = s.lock == CursorLockMode::Locked;
        SDL_SetWindowGrab(s.window, s.lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    if (Input::cursorVisible() != s.cursorShown) {
        s.cursorShown = Input::cursorVisible();
        SDL_ShowCursor(s.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Works in drawable pixels, which on a high-DPI display can outnumber the window's units. Equal
// sizes are copied pixel for pixel, others are smoothed. The framebuffer bindings and the viewport
// stay changed afterwards, so the next drawing must set its own.
void Window::present(unsigned source, int width, int height) {
    int w = drawableWidth(), h = drawableHeight();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    bool same = w == width && h == height;
    glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(impl_->window);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// Empty before open(); after a failed open() it can still hold the version that was refused as too
// old.
const std::string& Window::glVersion() const {
    return impl_->glVersion;
}

}  // namespace engine
