/*
 * Feeds short text scripts through the parser and the player and compares what comes out; time is
 * passed in as a number, so no test waits on a clock. parseInputScript turns text into timed
 * events, ScriptedInput takes them over and carries out those due at each apply, and
 * Input::beginFrame then starts the frame that Input's getters report. Input and Application are
 * static state shared by the whole process, so the fixture resets both around each test. Verbs
 * that reach into a scene go out through the InputActions callbacks, which the tests replace with
 * recorders or leave empty.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"

using namespace engine;
using Verb = InputEvent::Verb;

namespace {

class InputScriptTest : public ::testing::Test {
protected:
    // Reset on the way in as well as out: a test here can't rely on what other tests in the
    // process left behind, and must not leave them a held key or a quit request.
    void SetUp() override {
        Input::reset();
        Application::reset();
    }
    void TearDown() override {
        Input::reset();
        Application::reset();
    }
};

// Events are compared as text so that a mismatch prints every field at once. The source line is
// not part of it and is checked separately; floats print with the stream's default six significant
// digits.
std::string describe(const InputEvent& e) {
    std::ostringstream s;
    s << "at=" << e.at << " verb=" << int(e.verb) << " name=" << e.name << " path=" << e.path
      << " key=" << keyCodeName(e.key) << " down=" << e.down << " xyz=" << e.x << "," << e.y << ","
      << e.z << " seconds=" << e.seconds;
    return s.str();
}

// Everything but time and verb keeps its default, so a comparison against it also catches a parser
// that fills in a field the line never mentioned.
InputEvent event(double at, Verb verb) {
    InputEvent e;
    e.at = at;
    e.verb = verb;
    return e;
}

TEST_F(InputScriptTest, ParsesEveryVerb) {
    struct Case {
        const char* line;
        std::function<void(InputEvent&)> expect;  // fills in what the line should give
        Verb verb;
        double at;
    };
    // A hold stays one event with its length in seconds, not a down and an up. Quotes keep the
    // spaces in a name and are dropped from it, and a trailing comment, tabs and a carriage return
    // are ignored. Move's second number goes to z, not y: "move 0 1 2.5" gives z = 1 and seconds =
    // 2.5.
    const Case cases[] = {
        {"0 key E down", [](InputEvent& e) { e.key = KeyCode::E, e.name = "E", e.down = true; },
         Verb::Key, 0},
        {"1.5 key LeftShift up  # stop running",
         [](InputEvent& e) { e.key = KeyCode::LeftShift, e.name = "LeftShift"; }, Verb::Key, 1.5},
        {"2 hold key W 1.25",
         [](InputEvent& e) { e.key = KeyCode::W, e.name = "W", e.seconds = 1.25; }, Verb::HoldKey,
         2},
        {"3 button Fire1 down", [](InputEvent& e) { e.name = "Fire1", e.down = true; },
         Verb::Button, 3},
        {"3 axis \"Mouse X\" -0.5", [](InputEvent& e) { e.name = "Mouse X", e.x = -0.5f; },
         Verb::Axis, 3},
        {"4 pointer 640 360", [](InputEvent& e) { e.x = 640, e.y = 360; }, Verb::Pointer, 4},
        {"4 tap 10.5 20", [](InputEvent& e) { e.x = 10.5f, e.y = 20; }, Verb::Tap, 4},
        {"5 tap-object \"Level/Door 1/knob\"", [](InputEvent& e) { e.path = "Level/Door 1/knob"; },
         Verb::TapObject, 5},
        {"5 point-at Bomb/winWire", [](InputEvent& e) { e.path = "Bomb/winWire"; }, Verb::PointAt,
         5},
        {"5 look-at Player/Target", [](InputEvent& e) { e.path = "Player/Target"; }, Verb::LookAt,
         5},
        {"6 move 0 1 2.5", [](InputEvent& e) { e.z = 1, e.seconds = 2.5; }, Verb::Move, 6},
        {"7 shake 0 2.5 -1", [](InputEvent& e) { e.y = 2.5f, e.z = -1; }, Verb::Shake, 7},
        {"\t8   quit  \r", [](InputEvent&) {}, Verb::Quit, 8},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        std::string error;
        ASSERT_TRUE(parseInputScript(c.line, out, error)) << c.line << ": " << error;
        ASSERT_EQ(out.size(), 1u) << c.line;
        InputEvent want = event(c.at, c.verb);
        c.expect(want);
        EXPECT_EQ(describe(out[0]), describe(want)) << c.line;
        // Lines count from 1.
        EXPECT_EQ(out[0].line, 1);
    }
}

TEST_F(InputScriptTest, SkipsCommentsAndBlankLinesAndSortsByTimeKeepingTies) {
    const char* script =
        "# a walk to the door\n"
        "\n"
        "2 key E down\n"
        "   # indented comment\n"
        "1 key A down\n"
        "2 key E up\n"
        "1 quit";
    std::vector<InputEvent> out;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, out, error)) << error;
    std::vector<int> lines;
    for (const InputEvent& e : out) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{5, 7, 3, 6}));
}

TEST_F(InputScriptTest, BadLineNamesTheLineAndTheExpectedForm) {
    // Part of two messages below, compared word for word, so a new verb in the parser's list has
    // to be added here too.
    const std::string verbs =
        "key, hold, button, axis, pointer, tap, tap-object, point-at, look-at, move, shake or quit";
    // Numbers must be whole words, so "1s" is refused rather than read as 1. NaN needs its own
    // care because it compares false with everything, so a plain "less than 0" test would let it
    // through. An unquoted Mouse X is two words and gives axis one argument too many.
    const std::pair<const char*, std::string> cases[] = {
        {"key E down", "expected a time in seconds >= 0 first, got 'key'"},
        {"-1 quit", "expected a time in seconds >= 0 first, got '-1'"},
        {"nan quit", "expected a time in seconds >= 0 first, got 'nan'"},
        {"1s quit", "expected a time in seconds >= 0 first, got '1s'"},
        {"1", "expected a verb after the time (" + verbs + ")"},
        {"1 jump", "unknown verb 'jump' (expected " + verbs + ")"},
        {"1 key E", "expected 'AT key NAME down|up'"},
        {"1 key E pressed", "expected 'AT key NAME down|up'"},
        {"1 key Foo down", "unknown key 'Foo'"},
        {"1 key None down", "unknown key 'None'"},
        {"1 hold E 2", "expected 'AT hold key NAME SECONDS'"},
        {"1 hold key E -2", "expected 'AT hold key NAME SECONDS'"},
        {"1 hold key Q2 2", "unknown key 'Q2'"},
        {"1 button Fire1", "expected 'AT button NAME down|up'"},
        {"1 axis Mouse X 0.5", "expected 'AT axis NAME VALUE'"},
        {"1 axis Horizontal fast", "expected 'AT axis NAME VALUE'"},
        {"1 pointer 1", "expected 'AT pointer X Y'"},
        {"1 tap 1 2 3", "expected 'AT tap X Y'"},
        {"1 tap-object", "expected 'AT tap-object PATH'"},
        {"1 look-at a b", "expected 'AT look-at PATH'"},
        {"1 move 1 0", "expected 'AT move X Z SECONDS'"},
        {"1 move 1 0 -1", "expected 'AT move X Z SECONDS'"},
        {"1 shake 1 2 z", "expected 'AT shake X Y Z'"},
        {"1 quit now", "expected 'AT quit'"},
        {"1 tap-object \"Level/Door", "unclosed quote"},
    };
    for (const auto& [line, why] : cases) {
        // Starts with one event so that both clearing the output and appending to it would change
        // the size or show up below.
        std::vector<InputEvent> out = {event(9, Verb::Quit)};
        std::string error;
        // The bad line is the third because the blank one counts. A good line stands before it, so
        // a parser that stored events as it went would be caught.
        EXPECT_FALSE(parseInputScript(std::string("0 quit\n\n") + line + "\n4 quit", out, error))
            << line;
        EXPECT_EQ(error, "input script line 3: " + why);
        EXPECT_EQ(out.size(), 1u) << "a failed parse must leave the output alone";
    }
}

// Runs a script at a fixed 0.25 s step, before each frame's Input::beginFrame as the frame loop
// does, and notes what `observe` sees in every frame.
std::vector<std::string> timeline(const char* script, int frames,
                                  const std::function<std::string()>& observe,
                                  InputActions actions = {}) {
    // An ASSERT can't be used in a function that returns a value, so a script that fails to parse
    // is reported and the run goes on.
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_TRUE(parseInputScript(script, events, error)) << error;
    ScriptedInput input(std::move(events));
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
        // Multiples of 0.25 are exact in binary, so an event at 0.75 is due in frame 3 precisely,
        // with no rounding to push it a frame later.
        input.apply(f * 0.25, actions);
        Input::beginFrame();
        seen.push_back(observe());
    }
    return seen;
}

// Three characters for one frame: held, went down in this frame, went up in this frame, with a dot
// for no. "hd." is the first frame of a press and "..u" the frame of release, when the key no
// longer counts as held.
std::string keyEdges(KeyCode k) {
    return {Input::GetKey(k) ? 'h' : '.', Input::GetKeyDown(k) ? 'd' : '.',
            Input::GetKeyUp(k) ? 'u' : '.'};
}

TEST_F(InputScriptTest, KeyTimelines) {
    struct Case {
        const char* script;
        std::vector<std::string> expected;  // per 0.25 s frame, from t = 0
    };
    // In the first script W goes down at 0.5 and is let go at 0.5 + 0.75 = 1.25, which is frame 5.
    // A hold of 0 seconds still gives one full frame down, with the release in the next frame. In
    // the last script the release takes the frame at 0.5, and the new press waits for the one at
    // 0.75, so that both edges are seen.
    const Case cases[] = {
        {"0.5 hold key W 0.75", {"...", "...", "hd.", "h..", "h..", "..u", "..."}},
        {"0.5 hold key W 0", {"...", "...", "hd.", "..u", "..."}},
        // The second hold of the same key replaces the first: W lets go at 1.5, not 1.0.
        {"0 hold key W 1\n0.5 hold key W 1", {"hd.", "h..", "h..", "h..", "h..", "h..", "..u"}},
        // Both fall between two frames: one frame down, then one frame up.
        {"0.1 key W down\n0.2 key W up", {"...", "hd.", "..u", "..."}},
        // A hold that ends exactly when the key is pressed again leaves it down.
        {"0 hold key W 0.5\n0.5 key W down", {"hd.", "h..", "..u", "hd.", "h.."}},
    };
    for (const Case& c : cases) {
        // The scripts share one test, so SetUp doesn't run between them; a key still down from one
        // would spoil the first frame of the next.
        Input::reset();
        EXPECT_EQ(timeline(c.script, int(c.expected.size()), [] { return keyEdges(KeyCode::W); }),
                  c.expected)
            << c.script;
    }
}

TEST_F(InputScriptTest, TapPressesThePointerAndATouchForOneFrame) {
    auto observe = [] {
        std::string s = keyEdges(KeyCode::Mouse0);
        s += " touches=" + std::to_string(Input::touchCount());
        if (Input::touchCount() > 0) s += " phase=" + std::to_string(int(Input::GetTouch(0).phase));
        auto p = Input::mousePosition();
        return s + " at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    };
    // The touch is still counted in the frame it ends, so game code can see the Ended phase; it is
    // gone one frame later. The pointer stays where the tap put it.
    EXPECT_EQ(timeline("0.25 tap 100 200", 4, observe),
              (std::vector<std::string>{
                  "... touches=0 at 0,0",
                  "hd. touches=1 phase=" + std::to_string(int(TouchPhase::Began)) + " at 100,200",
                  "..u touches=1 phase=" + std::to_string(int(TouchPhase::Ended)) + " at 100,200",
                  "... touches=0 at 100,200",
              }));
}

TEST_F(InputScriptTest, MoveSetsTheAxesForItsDurationThenGivesThemBackToTheKeys) {
    // Cutting to int means only a full 1 or -1 shows: an axis that eased in through 0.9 would read
    // as 0.
    auto observe = [] {
        return std::to_string(int(Input::GetAxis("Horizontal"))) + "," +
               std::to_string(int(Input::GetAxis("Vertical")));
    };
    // The move covers 0.25 up to but not including 0.75, which is the frames at 0.25 and 0.5. A is
    // held throughout, so Horizontal falls back to -1 afterwards, not to 0.
    EXPECT_EQ(timeline("0 key A down\n0.25 move 1 -1 0.5", 5, observe),
              (std::vector<std::string>{"-1,0", "1,-1", "1,-1", "-1,0", "-1,0"}));
}

TEST_F(InputScriptTest, ShakeReportsOneAccelerometerEventForTheNextFrame) {
    auto observe = [] {
        std::string s = std::to_string(Input::accelerationEventCount());
        if (Input::accelerationEventCount() == 1) {
            AccelerationEvent e = Input::GetAccelerationEvent(0);
            s += " y=" + std::to_string(e.acceleration.y) + " dt=" + std::to_string(e.deltaTime);
        }
        return s;
    };
    // The event is seen in the frame at 0.5 and gone in the next, so a shake needs no line to end
    // it. Its deltaTime equals the 0.25 s frame step.
    EXPECT_EQ(timeline("0.5 shake 0 3 0", 4, observe),
              (std::vector<std::string>{"0", "0", "1 y=3.000000 dt=0.250000", "0"}));
}

TEST_F(InputScriptTest, ButtonsAndAxesGoStraightToInput) {
    auto observe = [] {
        return std::string(Input::GetButtonDown("Fire3") ? "down" : "-") + " " +
               std::to_string(Input::GetAxis("Mouse X"));
    };
    // An axis value stays until another line changes it: Mouse X is still 0.5 in the last frame,
    // though nothing sets it there.
    EXPECT_EQ(timeline("0.25 button Fire3 down\n0.25 axis \"Mouse X\" 0.5\n0.5 button Fire3 up", 3,
                       observe),
              (std::vector<std::string>{"- 0.000000", "down 0.500000", "- 0.500000"}));
}

TEST_F(InputScriptTest, ActionsAreHandedOnAtTheirTime) {
    // The callbacks write here by reference, so the list shows their order as well as their
    // arguments.
    std::vector<std::string> calls;
    InputActions actions;
    actions.tapObject = [&](const std::string& p) { calls.push_back("tap " + p); };
    actions.pointAt = [&](const std::string& p) { calls.push_back("point " + p); };
    actions.lookAt = [&](const std::string& p) { calls.push_back("look " + p); };
    actions.quit = [&] { calls.push_back("quit"); };
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(
        "0.5 look-at Hall/Door\n0.5 tap-object Hall/Door/knob\n0.5 point-at Hall/Door\n1 quit",
        events, error));
    ScriptedInput input(std::move(events));
    input.apply(0.25, actions);
    EXPECT_TRUE(calls.empty());
    input.apply(0.5, actions);
    // Three events at the same time run in the order they were written.
    EXPECT_EQ(calls, (std::vector<std::string>{"look Hall/Door", "tap Hall/Door/knob",
                                               "point Hall/Door"}));
    EXPECT_FALSE(input.finished());
    input.apply(1.0, actions);
    EXPECT_EQ(calls.back(), "quit");
    EXPECT_TRUE(input.finished());
    // With a quit callback set, the decision is the callback's; the application itself is not
    // asked to quit.
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(InputScriptTest, MissingActionsWarnOnceAndQuitFallsBackToTheApplication) {
    LogCapture log;
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("0 tap-object A\n0 tap-object B\n0 look-at A\n0 look-at B\n1 quit",
                                 events, error));
    ScriptedInput input(std::move(events));
    InputActions none;
    input.apply(0, none);
    // Two lines of each verb but one warning for each verb, so a long script can't flood the log.
    EXPECT_EQ(log.texts(LogLevel::Warning),
              (std::vector<std::string>{"input script: tap-object needs the physics module",
                                        "input script: look-at needs the camera module"}));
    // The missing callbacks are only warned about and don't end the run; the quit line is not due
    // until 1.
    EXPECT_FALSE(Application::quitRequested());
    input.apply(1, none);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(InputScriptTest, FinishedWaitsForRunningHolds) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("0 hold key W 1", events, error));
    ScriptedInput input(std::move(events));
    InputActions none;
    input.apply(0, none);
    // The only event has been carried out, but the release of W is still owed. Ending the script
    // here would leave the key down.
    EXPECT_FALSE(input.finished());
    input.apply(1, none);
    EXPECT_TRUE(input.finished());
    // An empty script is finished before any apply.
    EXPECT_TRUE(ScriptedInput({}).finished());
}

// Sections wait for their scene: a later level's taps keep their place however long the levels
// before it take, and a scene that comes back only anchors the section that waits for it next.
TEST_F(InputScriptTest, SceneSectionsCountFromTheirSceneInTurn) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("0.5 hold key A 0.25\n"
                                 "scene Hall\n"
                                 "0.5 hold key W 0.5\n"
                                 "scene Menu\n"
                                 "scene Hall   # the second visit\n"
                                 "0 key E down\n",
                                 events, error))
        << error;
    ScriptedInput input(std::move(events));
    InputActions none;
    std::string seen;
    // Adds two characters a frame: a or w for the held letter key, then e for E. The eight frames
    // make the sixteen characters compared at the end.
    auto frame = [&](double now) {
        input.apply(now, none);
        Input::beginFrame();
        seen += Input::GetKey(KeyCode::A) ? 'a' : Input::GetKey(KeyCode::W) ? 'w' : '.';
        seen += Input::GetKey(KeyCode::E) ? 'e' : '.';
    };
    frame(0);
    input.sceneActivated("Menu", 0.2);  // not the scene the next section waits for
    frame(0.5);
    // A's hold ran from 0.5 to 0.75, so it is already released here; the first section counts from
    // time 0 and needs no scene.
    frame(1.0);
    // Anchors the first Hall section at 1.0, so its W goes down at 1.5 and comes up at 2.0.
    input.sceneActivated("Hall", 1.0);
    frame(1.25);
    frame(1.5);
    frame(2.0);
    input.sceneActivated("Hall", 2.0);  // the Menu section waits first
    frame(2.25);
    // The empty Menu section still has to be passed before the second Hall section can be
    // anchored, at 3.0, where its E is due at once.
    input.sceneActivated("Menu", 2.5);
    input.sceneActivated("Hall", 3.0);
    frame(3.0);
    // Frames at 0, 0.5, 1, 1.25, 1.5, 2, 2.25, 3: A held from 0.5, W from Hall + 0.5, E at the
    // second Hall only.
    EXPECT_EQ(seen, "..a.....w......e");
    EXPECT_TRUE(input.finished());
}

TEST_F(InputScriptTest, ALateEventBeforeTheSectionsDoesNotHoldThemBack) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("5 key A down\nscene Hall\n0 key E down\n", events, error));
    ScriptedInput input(std::move(events));
    InputActions none;
    // Anchors the Hall section at 1 while the opening section still has A waiting for time 5. E is
    // then due at 1 + 0, ahead of a line written before it.
    input.sceneActivated("Hall", 1);
    input.apply(1, none);
    Input::beginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // Sections that have all started are not enough: the late A still counts as work to do.
    EXPECT_FALSE(input.finished());
    input.apply(5, none);
    Input::beginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(input.finished());
}

TEST_F(InputScriptTest, SceneLineNeedsOneName) {
    for (const char* line : {"scene", "scene A B"}) {
        std::vector<InputEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("0 quit\n") + line, events, error)) << line;
        EXPECT_EQ(error, "input script line 2: expected 'scene NAME'");
    }
}

}  // namespace

TEST_F(InputScriptTest, NameCheckFindsUnknownButtonsAndAxesOnceTheTableIsKnown) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(
        "0 button Attack down\n1 axis Horizontal 1\n2 button Crouch down\n3 axis Lean 1\n", events,
        error));
    EXPECT_FALSE(checkInputScriptNames(events, error));
    // Finding the text at position 0 with rfind is a "starts with" test, so the message may go on
    // after the name.
    EXPECT_EQ(error.rfind("input script line 3: unknown button 'Crouch'", 0), 0u) << error;

    Value table;
    table.set("buttons", Value::object()).set("Crouch", "C");
    ASSERT_TRUE(Input::loadConfig(table, error)) << error;
    EXPECT_FALSE(checkInputScriptNames(events, error));
    EXPECT_EQ(error.rfind("input script line 4: unknown axis 'Lean'", 0), 0u) << error;
}
