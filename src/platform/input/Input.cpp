/*
 * Turns keyboard, pointer, touch and acceleration reports into a state that stays steady for a
 * frame. Most setters only queue what they are told; beginFrame applies the queues, and the
 * getters then compare this frame with the previous one, so it must run once per frame before the
 * game reads input. Named buttons and axes go through a table that starts with defaults and that
 * loadConfig changes. Everything lives in one unlocked InputState, so calls must not overlap
 * between threads. While input is withheld, keys, buttons and axes read as idle unless a RawAccess
 * object is alive.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace engine {

namespace {

// Indexed by the number of the KeyCode, so the order must follow the enum exactly. A list that is
// too short would still compile and leave null pointers at its end, which the name lookups would
// then read as strings.
constexpr std::array<const char*, kKeyCodeCount> kKeyNames = {
    // clang-format off
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
    // clang-format on
};

// Something that is held or not: a key, or a scripted press of a named button.
struct Switch {
    bool held = false;
    bool wasHeld = false;  // held at the previous frame
};

// Refers to its switch by index because scriptedSlot can grow the vector while events wait, which
// would leave a pointer dangling.
struct SwitchEvent {
    size_t target;  // index into InputState::switches
    bool down;
};

// The button is held while at least one of its keys is. With an empty list only setButton can
// press it.
struct ButtonDef {
    std::vector<KeyCode> keys;
};

// Keys give a level that lasts as long as they are held; the other three give the amount moved
// during this frame, not a rate.
enum class AxisSource { Keys, PointerX, PointerY, Scroll };

struct AxisDef {
    AxisSource source = AxisSource::Keys;
    std::vector<KeyCode> positive, negative;
    float sensitivity = 1;  // value per key press, per pixel or per wheel notch
    bool invert = false;
};

// One record serves all three kinds: End ignores x and y, and only End reads canceled.
struct TouchEvent {
    enum class Kind { Add, Move, End } kind;
    int fingerId;
    float x, y;
    bool canceled;
};

// The transparent comparison lets find take a string_view without building a std::string for each
// query.
template <class T>
using NameMap = std::map<std::string, T, std::less<>>;

struct InputTable {
    NameMap<ButtonDef> buttons;
    NameMap<AxisDef> axes;
};

// loadConfig works on top of these, so a name its file leaves out keeps the binding given here.
InputTable defaultTable() {
    using K = KeyCode;
    InputTable t;
    t.buttons["Fire1"] = {{K::Mouse0, K::LeftControl}};
    t.buttons["Fire2"] = {{K::Mouse1, K::LeftAlt}};
    t.buttons["Fire3"] = {{K::Mouse2, K::LeftShift}};
    t.buttons["Jump"] = {{K::Space}};
    t.buttons["Submit"] = {{K::Return}};
    t.buttons["Cancel"] = {{K::Escape}};
    t.buttons["Attack"] = {{K::Mouse0}};
    t.buttons["Interact"] = {{K::E}};  // the first-person controller's interact control
    t.axes["Horizontal"] = {
        AxisSource::Keys, {K::D, K::RightArrow}, {K::A, K::LeftArrow}, 1, false};
    t.axes["Vertical"] = {AxisSource::Keys, {K::W, K::UpArrow}, {K::S, K::DownArrow}, 1, false};
    // At 0.1 per pixel, a move of 20 pixels in one frame reads as 2.
    t.axes["Mouse X"] = {AxisSource::PointerX, {}, {}, 0.1f, false};
    t.axes["Mouse Y"] = {AxisSource::PointerY, {}, {}, 0.1f, false};
    t.axes["Mouse ScrollWheel"] = {AxisSource::Scroll, {}, {}, 0.1f, false};
    return t;
}

// Setters write the pending fields and beginFrame moves them into their current counterparts, so a
// report arriving mid-frame does not change what the getters see. Axis overrides, the cursor
// settings and the panel list have no pending side and act at once.
struct InputState {
    InputTable table = defaultTable();
    bool withheld = false;
    // A count rather than a flag, so that nested RawAccess objects work and the inner one's end
    // does not close access for the outer.
    int rawDepth = 0;

    // The first kKeyCodeCount switches are the keys; scripted button presses follow.
    std::vector<Switch> switches = std::vector<Switch>(kKeyCodeCount);
    // Slots are not given back before reset, so an index stored here or in a waiting event stays
    // valid.
    NameMap<size_t> scriptedButtons;  // button name -> switch index
    // Oldest first; events held back by applySwitchEvents stay ahead of newer ones.
    std::vector<SwitchEvent> pendingSwitches;
    std::vector<char> changedThisFrame;  // reused every frame

    // Replaces the finished value of an axis, so sensitivity and invert do not apply to it.
    NameMap<float> axisOverrides;
    std::set<std::string, std::less<>> warnedButtons, warnedAxes;

    Vector2 pointer, pendingPointer;
    // Relative motion, which adds to the delta without moving the pointer position.
    Vector2 pendingMotion;
    float pendingScroll = 0;
    Vector2 pointerDelta;  // this frame
    float scroll = 0;      // this frame, notches

    // A finger that was lifted stays listed for one frame with phase Ended or Canceled, so the
    // game can see it go.
    std::vector<Touch> touches;
    std::vector<TouchEvent> pendingTouches;
    // Fingers that began or ended this frame; their further events must wait.
    std::vector<int> touchesChanged;  // reused every frame

    Vector3 acceleration{0, 0, -1};
    std::vector<AccelerationEvent> accelerationEvents, pendingAcceleration;

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    // Ids instead of pointers, so panelOpen can tell when an owner has been destroyed.
    std::vector<ObjectId> openPanels;  // their owners
};

// Built on first use, so a call made during another file's static initialisation still finds it
// ready.
InputState& state() {
    static InputState s;
    return s;
}

bool validKey(KeyCode key) {
    return int(key) > 0 && int(key) < kKeyCodeCount;
}

// Relies on the mouse keys being consecutive in KeyCode. Any other button becomes None, which
// setKey drops and keySwitch reads as released.
KeyCode mouseKey(int button) {
    return button >= 0 && button < kMouseButtonCount ? KeyCode(int(KeyCode::Mouse0) + button)
                                                     : KeyCode::None;
}

// An invalid key gets a shared switch that is never held, so callers need no check. Do not keep
// the reference: adding a scripted button can move the switches.
const Switch& keySwitch(KeyCode key) {
    static const Switch none;
    return validKey(key) ? state().switches[size_t(key)] : none;
}

// Returns the definition, or warns once for an unknown name and returns nullptr.
template <class T>
const T* lookUp(const NameMap<T>& defs, std::set<std::string, std::less<>>& warned,
                std::string_view kind, std::string_view name) {
    auto it = defs.find(name);
    if (it != defs.end()) return &it->second;
    // insert reports true only for a new name, so a query repeated every frame logs once.
    if (warned.insert(std::string(name)).second) {
        Log::warning("Input " + std::string(kind) + " " + std::string(name) + " is not defined");
    }
    return nullptr;
}

// Held state of a button at this frame (previous = false) or the previous one (previous = true).
bool buttonHeld(std::string_view name, const ButtonDef& def, bool previous) {
    auto heldOf = [previous](const Switch& s) { return previous ? s.wasHeld : s.held; };
    for (KeyCode k : def.keys)
        if (heldOf(keySwitch(k))) return true;
    InputState& s = state();
    // A scripted press has its own switch beside the keys, and either source holds the button.
    auto it = s.scriptedButtons.find(name);
    return it != s.scriptedButtons.end() && heldOf(s.switches[it->second]);
}

// Several held keys still count as 1, so D and RightArrow together are no faster than D alone.
float anyHeld(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys)
        if (keySwitch(k).held) return 1;
    return 0;
}

float axisValue(std::string_view name) {
    InputState& s = state();
    const AxisDef* def = lookUp(s.table.axes, s.warnedAxes, "axis", name);
    if (!def) return 0;
    // Looked up after the definition, so an override on an undefined axis has no effect until a
    // table defines it.
    auto over = s.axisOverrides.find(name);
    if (over != s.axisOverrides.end()) return over->second;
    float raw = 0;
    switch (def->source) {
        case AxisSource::Keys:
            // Opposite directions held together cancel to 0.
            raw = anyHeld(def->positive) - anyHeld(def->negative);
            break;
        case AxisSource::PointerX:
            raw = s.pointerDelta.x;
            break;
        case AxisSource::PointerY:
            raw = s.pointerDelta.y;
            break;
        case AxisSource::Scroll:
            raw = s.scroll;
            break;
    }
    // For example 30 pixels at sensitivity 0.1 give 3, or -3 when inverted.
    return raw * def->sensitivity * (def->invert ? -1.f : 1.f);
}

// At most one change per switch per frame; later events for a changed switch wait their turn.
void applySwitchEvents(InputState& s) {
    // Must come before the events: the Down and Up queries compare held with this copy.
    for (Switch& sw : s.switches) sw.wasHeld = sw.held;
    // Sized anew each frame, since scripted buttons may have added switches since the last one.
    s.changedThisFrame.assign(s.switches.size(), 0);
    size_t kept = 0;
    for (const SwitchEvent& ev : s.pendingSwitches) {
        // A press and release queued together would otherwise cancel out unseen. The press applies
        // now and the release is kept, so the game sees the key held for one frame. Compacting in
        // place works because kept never passes the event being read.
        if (s.changedThisFrame[ev.target]) {
            s.pendingSwitches[kept++] = ev;
            continue;
        }
        Switch& sw = s.switches[ev.target];
        // A repeat of the present state is dropped without marking the switch, so a real change
        // queued behind it can still apply this frame.
        if (sw.held == ev.down) continue;
        sw.held = ev.down;
        s.changedThisFrame[ev.target] = 1;
    }
    s.pendingSwitches.resize(kept);
}

void applyPointer(InputState& s) {
    // From x 100 to 110 with 5 of relative motion gives a delta of 15. It has to be computed
    // before the old position is overwritten.
    s.pointerDelta = {s.pendingPointer.x - s.pointer.x + s.pendingMotion.x,
                      s.pendingPointer.y - s.pointer.y + s.pendingMotion.y};
    s.pointer = s.pendingPointer;
    s.pendingMotion = {};
    s.scroll = s.pendingScroll;
    s.pendingScroll = 0;
}

// The pointer is good only until touches gains or loses an element.
Touch* findTouch(InputState& s, int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Applies one touch event; returns false when the finger already began or ended this frame.
bool applyTouchEvent(InputState& s, const TouchEvent& ev) {
    auto& changed = s.touchesChanged;
    // A quick tap queues Add and End in one frame: Add applies, End waits, and the game gets a
    // frame with phase Began. Moves after the Add wait as well, so they cannot overwrite that
    // phase.
    if (std::find(changed.begin(), changed.end(), ev.fingerId) != changed.end()) return false;
    Touch* t = findTouch(s, ev.fingerId);
    const Vector2 at{ev.x, ev.y};
    switch (ev.kind) {
        case TouchEvent::Kind::Add:
            if (t) {
                Log::warning("Input: touch " + std::to_string(ev.fingerId) +
                             " began while already down; ignored");
                // True means the event is used up; only false puts it back in the queue.
                return true;
            }
            s.touches.push_back({ev.fingerId, at, {}, TouchPhase::Began});
            changed.push_back(ev.fingerId);
            return true;
        case TouchEvent::Kind::Move:
            if (!t) return true;  // a move of a finger that is not down has nothing to move
            // Adds up over the frame's moves: 10 to 14 to 20 gives a delta of 10, not the last
            // step's 6.
            t->deltaPosition.x += at.x - t->position.x;
            t->deltaPosition.y += at.y - t->position.y;
            t->position = at;
            t->phase = TouchPhase::Moved;
            return true;
        case TouchEvent::Kind::End:
            if (!t) return true;
            // The position stays where the last move left it, as an End carries none.
            t->phase = ev.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            changed.push_back(ev.fingerId);
            return true;
    }
    return true;
}

void applyTouches(InputState& s) {
    // Touches that ended last frame go first, so the same finger id can begin again in this one
    // without being taken for a duplicate.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Survivors start as Stationary with no delta; only a Move or End applied below changes that.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.touchesChanged.clear();
    size_t kept = 0;
    for (const TouchEvent& ev : s.pendingTouches) {
        // Once a finger waits, its later events wait too, so their order is kept.
        if (!applyTouchEvent(s, ev)) s.pendingTouches[kept++] = ev;
    }
    s.pendingTouches.resize(kept);
}

void applyAcceleration(InputState& s) {
    // Swapping and then clearing lets the two buffers trade places and keep their capacity.
    s.accelerationEvents.swap(s.pendingAcceleration);
    s.pendingAcceleration.clear();
    // With no report this frame the last acceleration stands, though the event list is empty.
    if (!s.accelerationEvents.empty()) s.acceleration = s.accelerationEvents.back().acceleration;
}

size_t scriptedSlot(InputState& s, std::string_view name) {
    auto it = s.scriptedButtons.find(name);
    if (it != s.scriptedButtons.end()) return it->second;
    // Appended after the keys and earlier slots, so existing indexes do not shift.
    s.switches.push_back({});
    s.scriptedButtons.emplace(std::string(name), s.switches.size() - 1);
    return s.switches.size() - 1;
}

// --- the table file ---

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// A single name counts as a list of one, and an empty list is accepted as no keys. On failure
// `out` may be partly filled, so callers drop the whole definition.
bool parseKeyList(const Value& v, std::string_view what, std::vector<KeyCode>& out,
                  std::string& error) {
    std::vector<const Value*> names;
    if (v.isString()) {
        names.push_back(&v);
    } else if (v.isArray()) {
        for (const Value& item : v.items()) names.push_back(&item);
    } else {
        error =
            std::string(what) + ": expected a key name or a list of key names, got " + v.typeName();
        return false;
    }
    out.clear();
    for (const Value* n : names) {
        KeyCode key;
        if (!n->isString()) {
            error = std::string(what) + ": expected a key name, got " + n->typeName();
            return false;
        }
        if (!keyCodeFromName(n->asString(), key) || key == KeyCode::None) {
            error = std::string(what) + ": unknown key " + quoted(n->asString());
            return false;
        }
        out.push_back(key);
    }
    return true;
}

bool parsePointerSource(const Value& v, const std::string& what, AxisSource& out,
                        std::string& error) {
    if (v.isString() && v.asString() == "x") {
        out = AxisSource::PointerX;
    } else if (v.isString() && v.asString() == "y") {
        out = AxisSource::PointerY;
    } else if (v.isString() && v.asString() == "scroll") {
        out = AxisSource::Scroll;
    } else {
        error = what + ": pointer must be x, y or scroll";
        return false;
    }
    return true;
}

// Sets `keys` or `pointer` to show which kind of source was named; parseAxis judges the
// combination once all members are read.
bool parseAxisMember(const Value::Member& m, const std::string& what, AxisDef& def, bool& keys,
                     bool& pointer, std::string& error) {
    const auto& [key, v] = m;
    if (key == "positive" || key == "negative") {
        keys = true;
        return parseKeyList(v, what + " " + key, key == "positive" ? def.positive : def.negative,
                            error);
    }
    if (key == "pointer") {
        pointer = true;
        return parsePointerSource(v, what, def.source, error);
    }
    // The type is part of the condition, so a value of the wrong type falls through to the message
    // below.
    if (key == "sensitivity" && v.fitsFloat()) {
        def.sensitivity = float(v.asNumber());
        return true;
    }
    if (key == "invert" && v.isBool()) {
        def.invert = v.asBool();
        return true;
    }
    if (key == "sensitivity" || key == "invert") {
        error = what + ": " + key + " must be " + (key == "invert" ? "true or false" : "a number") +
                ", got " + v.typeName();
    } else {
        error = what + ": unknown member " + quoted(key) +
                " (expected positive, negative, pointer, sensitivity or invert)";
    }
    return false;
}

bool parseAxis(const std::string& name, const Value& v, AxisDef& def, std::string& error) {
    const std::string what = "axis " + quoted(name);
    if (!v.isObject()) {
        error = what + ": expected an object, got " + v.typeName();
        return false;
    }
    bool keys = false, pointer = false;
    for (const auto& m : v.members())
        if (!parseAxisMember(m, what, def, keys, pointer, error)) return false;
    // Equal flags mean both sources or neither, so one test covers the two errors. An axis giving
    // only a sensitivity is refused, even if its name is already defined.
    if (keys == pointer) {
        error = what + (keys ? ": give either positive/negative keys or a pointer, not both"
                             : ": expected positive/negative keys or a pointer");
        return false;
    }
    if (keys) def.source = AxisSource::Keys;
    return true;
}

bool parseButtons(const Value& v, InputTable& table, std::string& error) {
    if (!v.isObject()) {
        error = std::string("buttons: expected an object, got ") + v.typeName();
        return false;
    }
    for (const auto& [name, keys] : v.members()) {
        ButtonDef def;
        if (!parseKeyList(keys, "button " + quoted(name), def.keys, error)) return false;
        // Replaces the button's former keys rather than adding to them.
        table.buttons[name] = std::move(def);
    }
    return true;
}

bool parseAxes(const Value& v, InputTable& table, std::string& error) {
    if (!v.isObject()) {
        error = std::string("axes: expected an object, got ") + v.typeName();
        return false;
    }
    for (const auto& [name, body] : v.members()) {
        // Starts from AxisDef's defaults, not from the axis being replaced: redefining Mouse X
        // with only a pointer gives sensitivity 1, no longer 0.1.
        AxisDef def;
        if (!parseAxis(name, body, def, error)) return false;
        table.axes[name] = std::move(def);
    }
    return true;
}

}  // namespace

const std::vector<std::pair<KeyCode, const char*>>& EnumNames<KeyCode>::list() {
    static const std::vector<std::pair<KeyCode, const char*>> names = [] {
        std::vector<std::pair<KeyCode, const char*>> l;
        for (int i = 0; i < kKeyCodeCount; ++i) l.emplace_back(KeyCode(i), kKeyNames[size_t(i)]);
        return l;
    }();
    return names;
}

// Matches the exact spelling, capitals included, and leaves `out` untouched when nothing fits.
bool keyCodeFromName(std::string_view name, KeyCode& out) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (name == kKeyNames[size_t(i)]) {
            out = KeyCode(i);
            return true;
        }
    }
    return false;
}

const char* keyCodeName(KeyCode key) {
    return int(key) >= 0 && int(key) < kKeyCodeCount ? kKeyNames[size_t(key)] : "None";
}

namespace {
// Withholding yields to any living RawAccess.
bool blocked() {
    const InputState& s = state();
    return s.withheld && s.rawDepth == 0;
}
}  // namespace

// Events go on being applied while withheld, so none pile up. A key pressed meanwhile and still
// held reads as held once this is lifted, but its GetKeyDown frame has passed.
void Input::setWithheld(bool on) {
    state().withheld = on;
}
bool Input::withheld() {
    return state().withheld;
}
Input::RawAccess::RawAccess() {
    ++state().rawDepth;
}
Input::RawAccess::~RawAccess() {
    --state().rawDepth;
}

bool Input::GetKey(KeyCode key) {
    return !blocked() && keySwitch(key).held;
}
// True for the single frame in which the press was applied.
bool Input::GetKeyDown(KeyCode key) {
    return !blocked() && keySwitch(key).held && !keySwitch(key).wasHeld;
}
bool Input::GetKeyUp(KeyCode key) {
    return !blocked() && !keySwitch(key).held && keySwitch(key).wasHeld;
}

bool Input::GetButton(std::string_view name) {
    // Returns before the lookup, so a withheld query does not warn about unknown names either.
    if (blocked()) return false;
    InputState& s = state();
    const ButtonDef* def = lookUp(s.table.buttons, s.warnedButtons, "button", name);
    return def && buttonHeld(name, *def, false);
}

bool Input::GetButtonDown(std::string_view name) {
    if (blocked()) return false;
    InputState& s = state();
    const ButtonDef* def = lookUp(s.table.buttons, s.warnedButtons, "button", name);
    // Judged over the button as a whole: pressing a second of its keys while the first is held is
    // not a new press.
    return def && buttonHeld(name, *def, false) && !buttonHeld(name, *def, true);
}

bool Input::GetButtonUp(std::string_view name) {
    if (blocked()) return false;
    InputState& s = state();
    const ButtonDef* def = lookUp(s.table.buttons, s.warnedButtons, "button", name);
    return def && !buttonHeld(name, *def, false) && buttonHeld(name, *def, true);
}

float Input::GetAxis(std::string_view name) {
    return blocked() ? 0.f : axisValue(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return blocked() ? 0.f : axisValue(name);
}

// Not subject to withholding, unlike the buttons.
Vector3 Input::mousePosition() {
    return state().pointer;
}

bool Input::GetMouseButton(int button) {
    return GetKey(mouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(mouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(mouseKey(button));
}

// Reads 0 while withheld, which keeps a loop over the touches from reaching GetTouch; GetTouch
// itself does not check.
int Input::touchCount() {
    return blocked() ? 0 : int(state().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    return index >= 0 && size_t(index) < touches.size() ? touches[size_t(index)] : Touch{};
}

Vector3 Input::acceleration() {
    return state().acceleration;
}
int Input::accelerationEventCount() {
    return blocked() ? 0 : int(state().accelerationEvents.size());
}

AccelerationEvent Input::GetAccelerationEvent(int index) {
    const auto& events = state().accelerationEvents;
    return index >= 0 && size_t(index) < events.size() ? events[size_t(index)]
                                                       : AccelerationEvent{};
}

CursorLockMode Input::lockState() {
    return state().lockState;
}
void Input::setLockState(CursorLockMode mode) {
    state().lockState = mode;
}
bool Input::cursorVisible() {
    return state().cursorVisible;
}
void Input::setCursorVisible(bool visible) {
    state().cursorVisible = visible;
}

void Input::setPanelOpen(const Object* owner, bool open) {
    if (!owner) return;
    auto& panels = state().openPanels;
    // Removing the owner first keeps it listed at most once, so one close is enough however often
    // it was opened.
    std::erase(panels, owner->id());
    if (open) panels.push_back(owner->id());
}
bool Input::panelOpen() {
    auto& panels = state().openPanels;
    // Owners that no longer exist are dropped here, so a panel destroyed while open does not count
    // as open forever.
    std::erase_if(panels, [](ObjectId id) { return !Object::resolve(id); });
    return !panels.empty();
}

bool Input::loadConfig(const Value& json, std::string& error) {
    if (!json.isObject()) {
        error = std::string("expected an object with buttons and axes, got ") + json.typeName();
        return false;
    }
    // All parsing goes into a copy, so a fault halfway through the file leaves the table in use
    // unchanged.
    InputTable table = state().table;
    for (const auto& [key, v] : json.members()) {
        bool ok = false;
        if (key == "buttons") {
            ok = parseButtons(v, table, error);
        } else if (key == "axes") {
            ok = parseAxes(v, table, error);
        } else {
            error = "unknown member " + quoted(key) + " (expected buttons or axes)";
        }
        if (!ok) return false;
    }
    state().table = std::move(table);
    return true;
}

bool Input::hasButton(std::string_view name) {
    return state().table.buttons.count(name) > 0;
}
bool Input::hasAxis(std::string_view name) {
    return state().table.axes.count(name) > 0;
}

// The four steps touch separate fields, so their order among themselves is free. Whatever is
// reported after this call waits for the next one.
void Input::beginFrame() {
    InputState& s = state();
    applySwitchEvents(s);
    applyPointer(s);
    applyTouches(s);
    applyAcceleration(s);
}

void Input::setKey(KeyCode key, bool down) {
    if (!validKey(key)) return;
    state().pendingSwitches.push_back({size_t(key), down});
}

void Input::setButton(std::string_view name, bool down) {
    InputState& s = state();
    // Kept even when undefined, so a table loaded later still sees the press.
    lookUp(s.table.buttons, s.warnedButtons, "button", name);
    // Goes to the button's own switch, so a scripted release does not let go of a key the player
    // is holding.
    s.pendingSwitches.push_back({scriptedSlot(s, name), down});
}

void Input::setAxis(std::string_view name, float value) {
    InputState& s = state();
    lookUp(s.table.axes, s.warnedAxes, "axis", name);
    // Takes effect at once, without waiting for beginFrame, and lasts until clearAxis or reset.
    s.axisOverrides[std::string(name)] = value;
}

void Input::clearAxis(std::string_view name) {
    auto& overrides = state().axisOverrides;
    auto it = overrides.find(name);
    if (it != overrides.end()) overrides.erase(it);
}

// Only the last position before beginFrame counts; the delta then spans the whole way.
void Input::setPointer(float x, float y) {
    state().pendingPointer = {x, y};
}

void Input::placePointer(float x, float y) {
    InputState& s = state();
    // Setting both positions makes the jump produce no delta, and drops the movement of a
    // setPointer still waiting.
    s.pointer = s.pendingPointer = {x, y};
}

void Input::addPointerMotion(float dx, float dy) {
    state().pendingMotion.x += dx;
    state().pendingMotion.y += dy;
}

void Input::addScroll(float notches) {
    state().pendingScroll += notches;
}

// Goes through the mouse keys, so buttons bound to them, such as Fire1, react as well.
void Input::setPointerButton(int button, bool down) {
    setKey(mouseKey(button), down);
}

void Input::addTouch(int fingerId, float x, float y) {
    state().pendingTouches.push_back({TouchEvent::Kind::Add, fingerId, x, y, false});
}

void Input::moveTouch(int fingerId, float x, float y) {
    state().pendingTouches.push_back({TouchEvent::Kind::Move, fingerId, x, y, false});
}

void Input::endTouch(int fingerId, bool canceled) {
    state().pendingTouches.push_back({TouchEvent::Kind::End, fingerId, 0, 0, canceled});
}

void Input::reportAcceleration(Vector3 g, float deltaTime) {
    state().pendingAcceleration.push_back({g, deltaTime});
}

void Input::reset() {
    // Also discards the loaded table, overrides, waiting events and the withheld flag. No
    // RawAccess may be alive here, as its destructor would lower the fresh count below 0.
    state() = InputState{};
}

}  // namespace engine
