// How the frame loop feeds input: a fresh runtime starts clean, a script plays at unscaled time
// before the frame reads input, and the script's actions reach their handlers.
#include "platform/input/InputSubsystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

// Shared by the probe's Update and the action handlers, so one list shows what happened and in
// which order. SetUp empties it for the next test.
std::vector<std::string> seen;

// Records the frames on which E went down and up, as Update sees them.
class InputProbe : public Behaviour {
public:
    // Looks for the press before the release, so if both fell in one frame the press would be
    // listed first.
    void Update() override {
        if (Input::GetKeyDown(KeyCode::E))
            seen.push_back("down@" + std::to_string(Time::frameCount));
        if (Input::GetKeyUp(KeyCode::E)) seen.push_back("up@" + std::to_string(Time::frameCount));
    }
    ENGINE_REFLECT(InputProbe)
};

class KeyField : public Behaviour {
public:
    // Starts at a key the test does not write, so a read that did nothing would show.
    KeyCode key = KeyCode::Space;
    ENGINE_REFLECT(KeyField, FIELDS(key))
};

// Parses a script and fails the test with the parser's message if it is malformed. EXPECT is used
// because gtest's ASSERT macros cannot return from a function that has a result.
std::vector<InputEvent> script(const char* text) {
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_TRUE(parseInputScript(text, events, error)) << error;
    return events;
}

class InputSubsystemTest : public ::testing::Test {
protected:
    // Resets the application state as well, so a quit requested by one test does not end the next
    // one's loop before it starts.
    void SetUp() override {
        seen.clear();
        Application::reset();
    }
    void TearDown() override {
        Application::reset();
        Input::reset();
    }
};

TEST_F(InputSubsystemTest, AFreshRuntimeStartsWithCleanInput) {
    Input::setKey(KeyCode::E, true);
    Input::beginFrame();
    // Proves that the key really counts as held before the runtime exists; without this the checks
    // below could pass for the wrong reason.
    ASSERT_TRUE(Input::GetKey(KeyCode::E));
    Runtime rt;
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    rt.tick();
    // Checked again after a tick, in case the old key state was waiting to be applied at the next
    // frame.
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

// If the script followed scaled time, frame n would start at (n - 1) / 120 s and the release at
// 0.04 s would land on frame 6 instead of 4.
TEST_F(InputSubsystemTest, ScriptPlaysAtUnscaledTimeBeforeUpdateReadsInput) {
    Runtime rt;
    Time::timeScale = 0.5f;  // scaled time runs at half speed; the script must not
    GameObject::Create("probe")->AddComponent<InputProbe>();
    InputSubsystem& input = InputSubsystem::current();
    EXPECT_TRUE(input.scriptFinished()) << "no script yet";
    input.play(script("0 key E down\n0.04 key E up\n0.09 quit\n"));
    EXPECT_TRUE(input.hasScript());
    EXPECT_FALSE(input.scriptFinished());

    int frames = 0;
    // The limit of 100 frames ends the loop if the script's quit does not arrive; the frame count
    // check below then fails.
    while (!Application::quitRequested() && frames < 100) {
        rt.tick();
        ++frames;
    }
    // Frames start at unscaled 0, 1/60, 2/60...: 0.04 s falls on frame 4, 0.09 s on frame 7.
    EXPECT_EQ(seen, (std::vector<std::string>{"down@1", "up@4"}));
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(input.scriptFinished());
}

// An event plays on the first frame that starts at or after its time. With frames at 0, 1/60, 2/60
// and 3/60 s, 0.02 s falls on frame 3 and 0.04 s on frame 4. No quit handler is set here, which
// leaves the default to end the game.
TEST_F(InputSubsystemTest, ActionsGetTheScriptsPathsAndQuitByDefaultEndsTheGame) {
    Runtime rt;
    InputSubsystem& input = InputSubsystem::current();
    input.actions().tapObject = [](const std::string& path) {
        seen.push_back("tap " + path + "@" + std::to_string(Time::frameCount));
    };
    input.actions().lookAt = [](const std::string& path) {
        seen.push_back("look " + path + "@" + std::to_string(Time::frameCount));
    };
    // The quotes keep a path with a space together as one word; the handler gets the path without
    // them.
    input.play(script("0.02 tap-object \"Hall/Door 1\"\n0.02 look-at Hall/Lamp\n0.04 quit\n"));
    rt.runFrames(2);
    EXPECT_TRUE(seen.empty());
    rt.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"tap Hall/Door 1@3", "look Hall/Lamp@3"}));
    EXPECT_FALSE(Application::quitRequested());
    rt.tick();
    EXPECT_TRUE(Application::quitRequested());

    // A script that has played to its end still counts as present until it is stopped.
    input.stopScript();
    EXPECT_FALSE(input.hasScript());
}

// Level data and the dump name key fields; a bad name says which names exist.
TEST_F(InputSubsystemTest, KeyFieldsReadAndWriteByName) {
    // Keeps the error messages and leaves the rest of the interface empty, since a key field has
    // no references or assets to resolve.
    struct Reader final : FieldReader {
        std::vector<std::string> errors;
        void error(std::string_view m) override { errors.emplace_back(m); }
        void pushPath(std::string_view) override {}
        void popPath() override {}
        void deferRef(const Value&, const RefRequest&) override {}
        GameObject* loadPrefab(std::string_view) override { return nullptr; }
        Object* loadAsset(const AssetKind&, std::string_view) override { return nullptr; }
    } reader;
    struct Writer final : FieldWriter {
        Value refValue(const Object*) override { return Value(); }
    } writer;
    Runtime rt;
    const FieldInfo* field = KeyField::staticType().findField("key");
    ASSERT_NE(field, nullptr);
    KeyField k;
    field->ops->read(field->address(&k), Value("LeftShift"), reader);
    EXPECT_EQ(k.key, KeyCode::LeftShift);
    EXPECT_EQ(field->ops->write(field->address(&k), writer), Value("LeftShift"));

    // `k` still holds LeftShift from the read above, so the next check can tell an untouched field
    // from one reset to its default of Space.
    field->ops->read(field->address(&k), Value("Shift"), reader);
    EXPECT_EQ(k.key, KeyCode::LeftShift) << "a bad name leaves the field alone";
    ASSERT_EQ(reader.errors.size(), 1u);
    // Just the start of the list of names is compared, so the test does not depend on the full set
    // of keys.
    EXPECT_NE(reader.errors[0].find("unknown value 'Shift' (expected one of: None, A, B"),
              std::string::npos)
        << reader.errors[0];
}

}  // namespace
