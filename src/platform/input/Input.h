#pragma once
// What the game reads of its input this frame: keys, named buttons and axes, the pointer,
// touches, accelerometer events and the cursor. One shared state behind static calls.
//
// The feeding side (live window events or a scripted source) queues changes at any time;
// Input::beginFrame() turns them into this frame's state. A key, button or touch changes at most
// once per frame, so a press and release that both arrive between two frames still give one frame
// of GetKeyDown followed by one frame of GetKeyUp: a quick tap is never lost.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Object;
class Value;

enum class KeyCode {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    // clang-format on
};
constexpr int kKeyCodeCount = int(KeyCode::Mouse2) + 1;
constexpr int kMouseButtonCount = 3;

// Exact names as written in the enum ("E", "LeftShift", "Alpha1", "Mouse0", "None").
bool keyCodeFromName(std::string_view name, KeyCode& out);
const char* keyCodeName(KeyCode key);

// Level data names key fields the same way ("key": "E"); see FieldTraits.h.
template <class E>
struct EnumNames;
template <>
struct EnumNames<KeyCode> {
    static const std::vector<std::pair<KeyCode, const char*>>& list();
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels
    Vector2 deltaPosition;  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

struct AccelerationEvent {
    Vector3 acceleration;  // units of standard gravity
    float deltaTime = 0;   // seconds since the previous sample
};

enum class CursorLockMode { None, Locked, Confined };

class Input {
public:
    // --- what the game reads ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // true for exactly the frame the key went down
    static bool GetKeyUp(KeyCode key);    // true for exactly the frame the key went up

    // A named button is held while any of its keys, or a scripted press of it, is held.
    // Unknown names warn once per name and read as not pressed.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Axes are not smoothed: key axes read -1, 0 or 1, pointer axes the frame's movement times
    // their sensitivity, so GetAxis and GetAxisRaw agree. Unknown names warn once and read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static Vector3 mousePosition();          // pixels; z is 0
    static bool GetMouseButton(int button);  // 0 primary, 1 secondary, 2 middle; others false
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static Touch GetTouch(int index);  // index < touchCount(); out of range gives a default touch

    static Vector3 acceleration();        // the latest reading; (0, 0, -1) lying flat at rest
    static int accelerationEventCount();  // the samples reported since the previous frame
    static AccelerationEvent GetAccelerationEvent(int index);

    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool cursorVisible();
    static void setCursorVisible(bool visible);

    // --- panels ---
    // A menu, panel or close-up that needs the pointer says so while it is open (the toolkit's
    // PanelOpen does it for an object). While any is open the window frees the pointer from
    // mouse look, so clicks go where the pointer is, and the player holds still. An owner that
    // is destroyed counts as closed.
    static void setPanelOpen(const Object* owner, bool open);
    static bool panelOpen();

    // --- withholding ---
    // While a full-screen movie plays the game reads no keys, buttons, axes, touches or
    // accelerometer events; the movie reads them inside a RawAccess scope.
    static void setWithheld(bool on);
    static bool withheld();
    struct RawAccess {
        RawAccess();
        ~RawAccess();
        RawAccess(const RawAccess&) = delete;
        RawAccess& operator=(const RawAccess&) = delete;
    };

    // --- the table of named buttons and axes ---
    // Entries of the file replace the built-in entries of the same name; the others stay.
    // The whole table is checked first: on error nothing changes and error names the entry.
    //   {"buttons": {"Fire1": ["Mouse0", "LeftControl"], "Jump": "Space"},
    //    "axes": {"Horizontal": {"positive": ["D"], "negative": ["A"]},
    //             "Mouse X": {"pointer": "x", "sensitivity": 0.1, "invert": false}}}
    // "pointer" is "x", "y" (pixels moved) or "scroll" (wheel notches).
    static bool loadConfig(const Value& json, std::string& error);
    static bool hasButton(std::string_view name);
    static bool hasAxis(std::string_view name);

    // --- the feeding side ---
    // Once per frame, before the game reads: edges of the previous frame expire and the queued
    // changes take effect (at most one change per key, button and touch; the rest waits).
    static void beginFrame();
    static void setKey(KeyCode key, bool down);
    static void setButton(std::string_view name, bool down);  // independent of the keys
    static void setAxis(std::string_view name, float value);  // replaces the axis until cleared
    static void clearAxis(std::string_view name);             // back to its keys or pointer
    static void setPointer(float x, float y);
    // Puts the pointer at x, y without a movement: where it first shows up in a window, so the
    // jump from wherever it was before does not turn the view.
    static void placePointer(float x, float y);
    static void addPointerMotion(float dx, float dy);  // relative motion of a locked cursor
    static void addScroll(float notches);
    static void setPointerButton(int button, bool down);  // the same as setKey(Mouse0 + button)
    static void addTouch(int fingerId, float x, float y);
    static void moveTouch(int fingerId, float x, float y);
    static void endTouch(int fingerId, bool canceled = false);
    static void reportAcceleration(Vector3 g, float deltaTime);

    // Back to a fresh state with the built-in table (tests, a new headless run).
    static void reset();
};

}  // namespace engine
