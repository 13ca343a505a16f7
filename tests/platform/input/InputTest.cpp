/*
 * Checks how input reported between frames turns into what game code reads during a frame.
 * Presses, pointer movement, touches and acceleration events wait until the next
 * Input::beginFrame(), so a test typically reports something, begins a frame and then reads. Names
 * such as Jump or Horizontal go through a table of buttons and axes, which Input::loadConfig() can
 * change. Input is reached through static calls and its state outlives a single test, so the
 * fixture, and the loops that run several cases, call Input::reset() to start from the defaults
 * again.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Value.h"

using namespace engine;

namespace {

// Resets on both sides of a test: before, so that the result does not depend on what ran earlier
// in the process, and after, so that held keys, scripted axes or a loaded config do not leak into
// other suites.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

// One way of pressing something and reading it back.
struct Source {
    const char* name;
    // Takes true for going down and false for going up.
    std::function<void(bool)> press;
    std::function<bool()> held, down, up;
};

// The same edge rules have to hold whether a press arrives as a key, a pointer button, a key
// mapped to a named button or a scripted button, so each way is wrapped in the same four calls.
// "Space as Jump" relies on the default button table being in place.
std::vector<Source> sources() {
    return {
        {"key E", [](bool d) { Input::setKey(KeyCode::E, d); },
         [] { return Input::GetKey(KeyCode::E); }, [] { return Input::GetKeyDown(KeyCode::E); },
         [] { return Input::GetKeyUp(KeyCode::E); }},
        {"mouse button 1", [](bool d) { Input::setPointerButton(1, d); },
         [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
         [] { return Input::GetMouseButtonUp(1); }},
        {"Space as Jump", [](bool d) { Input::setKey(KeyCode::Space, d); },
         [] { return Input::GetButton("Jump"); }, [] { return Input::GetButtonDown("Jump"); },
         [] { return Input::GetButtonUp("Jump"); }},
        {"scripted Submit", [](bool d) { Input::setButton("Submit", d); },
         [] { return Input::GetButton("Submit"); }, [] { return Input::GetButtonDown("Submit"); },
         [] { return Input::GetButtonUp("Submit"); }},
    };
}

struct EdgeCase {
    const char* name;
    // Per frame: the presses queued before it, 'd' down and 'u' up, in order.
    std::vector<std::string> events;
    // Per frame: "hdu" letters for held, went down, went up; '.' where false.
    std::vector<std::string> expected;
};

// A source changes state at most once per frame, and further changes wait for later frames. With
// "dud" queued before frame 0, that frame shows the first press ("hd."), frame 1 the release
// ("..u") and frame 2 the second press ("hd."). A quick tap is therefore seen by code that polls
// once per frame. Repeating the state a source already has makes no edge.
TEST_F(InputTest, EdgesLastExactlyOneFrameForKeysMouseAndButtons) {
    const EdgeCase cases[] = {
        {"held across frames", {"d", "", "u", ""}, {"hd.", "h..", "..u", "..."}},
        {"press and release between two frames", {"du", "", ""}, {"hd.", "..u", "..."}},
        {"down up down between two frames", {"dud", "", ""}, {"hd.", "..u", "hd."}},
        {"release and press between two frames", {"d", "ud", "", ""}, {"hd.", "..u", "hd.", "h.."}},
        {"repeated down while held", {"d", "d", ""}, {"hd.", "h..", "h.."}},
        {"up while not held", {"u", ""}, {"...", "..."}},
    };
    for (const Source& src : sources()) {
        for (const EdgeCase& c : cases) {
            Input::reset();
            // The expected list sets the number of frames, which may go past the last queued press
            // to show that an edge is gone again.
            for (size_t f = 0; f < c.expected.size(); ++f) {
                if (f < c.events.size())
                    for (char e : c.events[f]) src.press(e == 'd');
                Input::beginFrame();
                // Builds three characters in the order of the "hdu" letters, so a mismatch prints
                // readably.
                std::string got = {src.held() ? 'h' : '.', src.down() ? 'd' : '.',
                                   src.up() ? 'u' : '.'};
                EXPECT_EQ(got, c.expected[f]) << src.name << ", " << c.name << ", frame " << f;
            }
        }
    }
}

// A button is held while at least one of its keys is. Its down edge comes with the first key and
// its up edge with the last, so adding LeftControl while Mouse0 is held gives no second press, and
// letting go of Mouse0 alone gives no release.
TEST_F(InputTest, ButtonWithTwoKeysChangesOnlyWhenTheLastKeyLetsGo) {
    Input::setKey(KeyCode::Mouse0, true);
    Input::beginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Input::setKey(KeyCode::LeftControl, true);
    Input::beginFrame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    Input::setKey(KeyCode::Mouse0, false);
    Input::beginFrame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Attack"));  // Attack has Mouse0 only
    Input::setKey(KeyCode::LeftControl, false);
    Input::beginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, DefaultButtonsFollowTheirKeys) {
    const std::pair<KeyCode, const char*> cases[] = {
        {KeyCode::Mouse0, "Fire1"},  {KeyCode::LeftControl, "Fire1"}, {KeyCode::Mouse1, "Fire2"},
        {KeyCode::LeftAlt, "Fire2"}, {KeyCode::Mouse2, "Fire3"},      {KeyCode::LeftShift, "Fire3"},
        {KeyCode::Space, "Jump"},    {KeyCode::Return, "Submit"},     {KeyCode::Escape, "Cancel"},
        {KeyCode::Mouse0, "Attack"}, {KeyCode::E, "Interact"},
    };
    for (auto [key, button] : cases) {
        // Without the reset, the Mouse0 case would leave Fire1 held, and LeftControl in the next
        // case could not give it a down edge.
        Input::reset();
        Input::setKey(key, true);
        Input::beginFrame();
        EXPECT_TRUE(Input::GetButtonDown(button)) << keyCodeName(key) << " " << button;
    }
}

// A key axis is the positive side minus the negative side, each counting once: A with D gives 1 -
// 1 = 0, and so does S with UpArrow, which mixes letter and arrow keys. The full value is there
// after one frame, without easing in, which is why exact comparison works for GetAxis as well as
// GetAxisRaw.
TEST_F(InputTest, KeyAxesReadTheHeldKeys) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    using K = KeyCode;
    const Case cases[] = {
        {{}, 0, 0},
        {{K::D}, 1, 0},
        {{K::LeftArrow}, -1, 0},
        {{K::A, K::D}, 0, 0},
        {{K::W}, 0, 1},
        {{K::DownArrow, K::RightArrow}, 1, -1},
        {{K::S, K::UpArrow}, 0, 0},
    };
    for (const Case& c : cases) {
        Input::reset();
        for (KeyCode k : c.held) Input::setKey(k, true);
        Input::beginFrame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.held.size();
    }
}

// A scripted value replaces the keys instead of adding to them, and unlike pointer movement it
// survives beginFrame().
TEST_F(InputTest, SetAxisOverridesTheKeysUntilCleared) {
    Input::setKey(KeyCode::D, true);
    Input::setAxis("Horizontal", -0.5f);
    Input::beginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    Input::beginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    Input::clearAxis("Horizontal");
    // Clearing needs no new frame: D is still held, so the axis reads 1 at once.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(InputTest, PointerAxesAreThisFramesMovementTimesSensitivity) {
    // This frame takes up the way from the starting position to (100, 100), so that the next one
    // measures only the move to (130, 90).
    Input::setPointer(100, 100);
    Input::beginFrame();
    Input::setPointer(130, 90);
    Input::addScroll(2);
    Input::beginFrame();
    // The default sensitivity comes out as 0.1: 130 - 100 = 30 gives 3, 90 - 100 = -10 gives -1,
    // and a scroll of 2 gives 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition().x, 130);
    EXPECT_EQ(Input::mousePosition().y, 90);
    Input::addPointerMotion(-10, 0);  // a locked cursor moves without changing position
    Input::beginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -1);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(Input::mousePosition().x, 130);

    // Had this been counted as movement, the 470 units from 130 to 600 would have read as a jump
    // of 47 on Mouse X.
    Input::placePointer(600, 400);  // where it shows up in the window: no movement
    Input::beginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
    EXPECT_EQ(Input::mousePosition().x, 600);
}

// The warning is given once per name, not once per call or per getter: three reads of Crouch and
// two of Strafe leave two lines. The next test expects the Crouch warning again, so when both run
// in one process reset() also has to forget which names were reported.
TEST_F(InputTest, UnknownNamesWarnOnceAndReadAsNothing) {
    LogCapture log;
    EXPECT_FALSE(Input::GetButton("Crouch"));
    EXPECT_FALSE(Input::GetButtonDown("Crouch"));
    EXPECT_FALSE(Input::GetButtonUp("Crouch"));
    EXPECT_EQ(Input::GetAxis("Strafe"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Strafe"), 0);
    EXPECT_EQ(log.texts(LogLevel::Warning),
              (std::vector<std::string>{"Input button Crouch is not defined",
                                        "Input axis Strafe is not defined"}));
}

// The press is kept under its name even while no such button exists, and loading a config does not
// drop it.
TEST_F(InputTest, ScriptedPressOfAnUndefinedButtonCountsOnceATableDefinesIt) {
    LogCapture log;
    Input::setButton("Crouch", true);
    EXPECT_TRUE(log.contains("Input button Crouch is not defined"));
    Input::beginFrame();
    Value table;
    // set() hands back the member it stored, so the second call puts Crouch inside "buttons". The
    // empty key list is accepted and leaves the button to setButton() alone.
    table.set("buttons", Value::object()).set("Crouch", Value::array());
    std::string error;
    ASSERT_TRUE(Input::loadConfig(table, error)) << error;
    EXPECT_TRUE(Input::GetButton("Crouch"));
}

// Reports collect until beginFrame(), which hands them over as one batch in the order they came
// and drops the previous batch. acceleration() gives the last reading of the batch, here x = 2
// from the second event.
TEST_F(InputTest, AccelerationEventsAreSeenOnlyInTheFrameAfterTheyWereReported) {
    EXPECT_EQ(Input::acceleration().z, -1);  // at rest, lying flat
    Input::reportAcceleration({0.5f, 0, 0}, 0.01f);
    Input::reportAcceleration({2, 1, 0}, 0.02f);
    EXPECT_EQ(Input::accelerationEventCount(), 0);
    Input::beginFrame();
    ASSERT_EQ(Input::accelerationEventCount(), 2);
    EXPECT_EQ(Input::GetAccelerationEvent(0).acceleration.x, 0.5f);
    EXPECT_EQ(Input::GetAccelerationEvent(1).acceleration.x, 2);
    EXPECT_EQ(Input::GetAccelerationEvent(1).deltaTime, 0.02f);
    EXPECT_EQ(Input::acceleration().x, 2);
    Input::beginFrame();
    EXPECT_EQ(Input::accelerationEventCount(), 0);
    EXPECT_EQ(Input::acceleration().x, 2);  // the reading stays until a new one
    // An index past the end gives a zeroed event; there are no events at all in this frame.
    EXPECT_EQ(Input::GetAccelerationEvent(5).deltaTime, 0);
}

// A finger shows one phase per frame, and changes that come too early are held back so that Began
// and Ended are both seen. GetTouch() takes a position in the current list, not a finger id.
TEST_F(InputTest, TouchPhasesFollowTheFingerOneFrameEach) {
    auto phaseOf = [](int i) { return Input::GetTouch(i).phase; };
    Input::addTouch(7, 10, 10);
    Input::moveTouch(7, 12, 10);  // waits: the finger began this frame
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(phaseOf(0), TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).position.x, 10);

    Input::moveTouch(7, 15, 12);
    Input::beginFrame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 5);  // both moves, from 10 to 15
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.y, 2);

    Input::beginFrame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 0);

    Input::addTouch(8, 50, 50);
    Input::endTouch(8);  // a tap within one frame
    // The second argument makes the touch end as Canceled instead of Ended.
    Input::endTouch(7, true);
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(phaseOf(0), TouchPhase::Canceled);
    EXPECT_EQ(phaseOf(1), TouchPhase::Began);

    // Finger 7 has shown its final phase and leaves the list, so finger 8 moves from index 1 to
    // index 0. Its end, queued during the tap, shows now.
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);

    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Cursor settings read back at once, without a beginFrame() in between.
TEST_F(InputTest, CursorStateIsKept) {
    EXPECT_EQ(Input::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Input::cursorVisible());
    Input::setLockState(CursorLockMode::Locked);
    Input::setCursorVisible(false);
    EXPECT_EQ(Input::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        KeyCode k;
        // Asserted rather than expected, because k has no value to compare if the lookup fails.
        ASSERT_TRUE(keyCodeFromName(keyCodeName(KeyCode(i)), k)) << i;
        EXPECT_EQ(k, KeyCode(i));
    }
    // A failed lookup must leave its output alone, hence the known starting value that is checked
    // after the loop. Names are case-sensitive: "E" is a key, "e" is not.
    KeyCode k = KeyCode::A;
    for (const char* bad : {"", "e", "Shift", "Mouse3", "Alpha10", "F13"})
        EXPECT_FALSE(keyCodeFromName(bad, k)) << bad;
    EXPECT_EQ(k, KeyCode::A);
    EXPECT_STREQ(keyCodeName(KeyCode::LeftShift), "LeftShift");
}

// Builds an object from name and value pairs. Calls nest, so a test can write a whole config tree
// without going through text.
Value parse(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v = Value::object();
    for (auto& [k, m] : members) v.set(k, m);
    return v;
}

Value keys(std::initializer_list<const char*> names) {
    Value v = Value::array();
    for (const char* n : names) v.push(n);
    return v;
}

// An entry in the config replaces the default of the same name as a whole instead of merging with
// it, and names it does not mention keep their defaults. Fire1 loses Mouse0 while Attack still has
// it, and Vertical, given only a positive key, loses W. A single key may be given as a plain
// string, as for Use.
TEST_F(InputTest, ConfigReplacesNamedEntriesAndKeepsTheRest) {
    Value json = parse({
        {"buttons", parse({{"Fire1", keys({"E"})}, {"Use", "F"}})},
        {"axes", parse({{"Look", parse({{"pointer", "x"}, {"sensitivity", 2}, {"invert", true}})},
                        {"Vertical", parse({{"positive", keys({"Q"})}})}})},
    });
    std::string error;
    ASSERT_TRUE(Input::loadConfig(json, error)) << error;
    Input::setKey(KeyCode::Mouse0, true);
    Input::setKey(KeyCode::F, true);
    Input::setKey(KeyCode::Q, true);
    Input::setKey(KeyCode::W, true);
    Input::setPointer(5, 0);
    Input::beginFrame();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButton("Attack"));
    EXPECT_TRUE(Input::GetButton("Use"));
    // Movement 5 times sensitivity 2, with the sign turned by invert.
    EXPECT_EQ(Input::GetAxis("Look"), -10);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    // With Q released, W is the only former Vertical key still held, so a reading of 0 shows that
    // it has been dropped.
    Input::setKey(KeyCode::Q, false);
    Input::setKey(KeyCode::E, true);
    Input::beginFrame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);  // W no longer moves it
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

// Loading is all or nothing: an error anywhere leaves the buttons and axes as they were, and the
// message says which entry is at fault.
TEST_F(InputTest, BadConfigNamesTheEntryAndChangesNothing) {
    struct Case {
        Value json;
        const char* error;
    };
    const Case cases[] = {
        {Value(3), "expected an object with buttons and axes, got an integer"},
        {parse({{"button", Value::object()}}),
         "unknown member 'button' (expected buttons or axes)"},
        {parse({{"buttons", keys({"E"})}}), "buttons: expected an object, got an array"},
        {parse({{"buttons", parse({{"Jump", 1}})}}),
         "button 'Jump': expected a key name or a list of key names, got an integer"},
        {parse({{"buttons", parse({{"Jump", keys({"Space", "Mouse9"})}})}}),
         "button 'Jump': unknown key 'Mouse9'"},
        {parse({{"axes", parse({{"Turn", "x"}})}}),
         "axis 'Turn': expected an object, got a string"},
        {parse({{"axes", parse({{"Turn", Value::object()}})}}),
         "axis 'Turn': expected positive/negative keys or a pointer"},
        {parse({{"axes", parse({{"Turn", parse({{"pointer", "x"}, {"negative", "A"}})}})}}),
         "axis 'Turn': give either positive/negative keys or a pointer, not both"},
        {parse({{"axes", parse({{"Turn", parse({{"pointer", "z"}})}})}}),
         "axis 'Turn': pointer must be x, y or scroll"},
        {parse({{"axes", parse({{"Turn", parse({{"positive", "None"}})}})}}),
         "axis 'Turn' positive: unknown key 'None'"},
        {parse({{"axes", parse({{"Turn", parse({{"pointer", "x"}, {"sensitivity", "high"}})}})}}),
         "axis 'Turn': sensitivity must be a number, got a string"},
        {parse({{"axes", parse({{"Turn", parse({{"pointer", "x"}, {"speed", 1}})}})}}),
         "axis 'Turn': unknown member 'speed' (expected positive, negative, pointer, sensitivity "
         "or invert)"},
    };
    for (const Case& c : cases) {
        Input::reset();
        // A good entry before the bad one must not be applied either.
        Value json = c.json;
        // A case that is not an object has no members to put the good entry in front of.
        if (json.isObject()) {
            Value good = parse({{"Jump", keys({"J"})}});
            // Inserted at the front, since the point is that an entry which was already accepted
            // is taken back when a later one fails.
            json.members().insert(json.members().begin(), {"buttons", good});
        }
        std::string error;
        EXPECT_FALSE(Input::loadConfig(json, error));
        EXPECT_EQ(error, c.error);
        // J presses Jump only if the good entry got through; otherwise Jump still has its default
        // key.
        Input::setKey(KeyCode::J, true);
        Input::beginFrame();
        EXPECT_FALSE(Input::GetButton("Jump")) << c.error;
        EXPECT_FALSE(Input::hasAxis("Turn"));
    }
}

}  // namespace
