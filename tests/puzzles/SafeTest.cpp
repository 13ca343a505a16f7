// The safe close-up: it faces the view, the stethoscope's volume over its distance to the
// listening spot, the combination turned in with the keys, the wrong-way reset, aborting.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "puzzles/LHcontainer.h"
#include "puzzles/LHsafeLock1.h"
#include "puzzles/PuzzleTest.h"

using namespace engine;
using namespace puzzletest;

namespace {

// The room: a player whose eyes are the "Suka" camera, a main camera at the origin looking
// along +z, a success receiver and the container of prefabs/SafePuzzle.json.
class Safe : public PuzzleTest {
protected:
    // Writes the prefab, loads the room and activates the container, so a test starts with the
    // close-up already on screen. The text in fields is pasted behind the last property of the
    // lock component, so it has to begin with a comma.
    void safeTemplate(const std::string& fields) {
        content.write("prefabs/SafePuzzle.json", R"({"name": "SafePuzzle",
            "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
              {"type": "AudioSource", "playOnAwake": false, "loop": true},
              {"type": "LHsafeLock1", "dial": {"ref": "SafePuzzle/Dial"},
               "stethoscope": {"ref": "SafePuzzle/Stethoscope"},
               "hotspotObject": {"ref": "SafePuzzle/Spot"}, "soundTurn": "turn", "soundClick": "click",
               "soundReset": "reset", "soundUnlock": "unlock")" +
                                                     fields + R"(}],
            "children": [{"name": "Dial", "position": [0.3, 0.3, 0.1]},
              {"name": "Stethoscope", "rotation": [0, 180, 0]},
              {"name": "Spot", "position": [0, 0, 0.1]}]})");
        loadScene(R"(
          {"name": "Player", "tag": "Player", "position": [5, 0, 0],
           "children": [{"name": "Eyes", "tag": "Suka", "components": [{"type": "Camera"}]}]},
          {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Won", "components": [{"type": "TOther"}]},
          {"name": "Container", "components": [
            {"type": "LHcontainer", "lockobj": {"prefab": "SafePuzzle"},
             "PlayerCamera": {"ref": "Player/Eyes", "component": "Camera"},
             "activateFunctions": [{"reciever": {"ref": "Won"}, "functionName": "Ping"}]}]})");
        rt.tick();
        container = GameObject::Find("Container")->GetComponent<LHcontainer>();
        container->Activate();
        rt.tick();
        // The lock is a copy of the prefab, so it is found by its component and not through the
        // template. If none came up, safe stays null.
        for (GameObject* go : rt.objects())
            if (auto* s = go->GetComponent<LHsafeLock1>(); s && !go->destroying()) safe = s;
    }
    Camera& mainCamera() { return *GameObject::Find("Main")->GetComponent<Camera>(); }
    // Holds a key until `done` holds or 5 s pass; true if it did.
    bool turnWith(KeyCode key, const std::function<bool()>& done) {
        // A key stays down until it is set to false, so the frames stepped by secondsUntil all see
        // it held.
        Input::setKey(key, true);
        // secondsUntil ticks before it asks, so success gives a time above zero and a timeout
        // gives -1. At 100 degrees a second a whole turn takes 3.6 s, which fits in the limit of
        // 5.
        bool reached = secondsUntil(done, 5) > 0;
        Input::setKey(key, false);
        // One frame with the key up separates this turn from the next. It also counts towards any
        // delay measured afterwards.
        rt.tick();
        return reached;
    }
    // Looks for a live lock instead of reading the safe pointer, which is not cleared when the
    // close-up goes away. Objects already marked for destruction do not count.
    bool safeUp() {
        for (GameObject* go : rt.objects())
            if (go->GetComponent<LHsafeLock1>() && !go->destroying()) return true;
        return false;
    }
    int won() { return GameObject::Find("Won")->GetComponent<scenetest::TOther>()->pings; }

    LHcontainer* container = nullptr;
    LHsafeLock1* safe = nullptr;
};

TEST_F(Safe, TheDoorComesUpInFrontOfTheViewFacingIt) {
    safeTemplate(R"(, "sequence": [50])");
    ASSERT_NE(safe, nullptr);
    // The main camera sits at the origin looking along +z, so the door stands 2 m ahead and its
    // forward axis points back at the camera.
    EXPECT_TRUE(Vector3::Distance(safe->transform()->position(), Vector3(0, 0, 2)) < 1e-4f);
    EXPECT_TRUE(Vector3::Distance(safe->transform()->forward(), Vector3(0, 0, -1)) < 1e-4f);
    EXPECT_EQ(safe->lockState, 1);
    EXPECT_FALSE(any("Player")->activeSelf());
    EXPECT_FALSE(container->PlayerCamera->enabled());
}

TEST_F(Safe, TheVolumeIsFullNearTheSpotAndFallsOverARingDividedByTheRange) {
    struct Case {
        float distance;  // [m] of the listening spot from where the stethoscope rests
        float volume;    // with a still stethoscope
    };
    // With the random spot off, the listening spot stays where the test puts it. The sequence only
    // has to be non-empty, since an empty one opens the lock at once.
    safeTemplate(R"(, "randomHotspot": false, "sequence": [50])");
    // The door is 0.2 m deep and centred at z = 2, which puts its near face at 1.9.
    pointAt(mainCamera(), Vector3(0, 0, 1.9f));  // the centre of the door's face
    auto* source = safe->GetComponent<AudioSource>();
    for (Case c :
         {Case{0, 1}, Case{0.1f, 1}, Case{0.12f, 0.6f}, Case{0.14f, 0.2f}, Case{0.2f, 0}}) {
        SCOPED_TRACE(c.distance);
        // The pointer stays still while the spot moves away from it. The volume is 1 up to 0.1 m
        // and then loses 0.2 per centimetre: 0.12 m gives 1 - 0.02 * 20 = 0.6, 0.14 m gives 0.2,
        // and from 0.15 m on it is silent.
        safe->hotspot = Vector3(c.distance, 0, 1.9f);
        seconds(2);  // the focus settles
        EXPECT_NEAR(safe->focus, 1, 1e-3);
        EXPECT_NEAR(source->volume, c.volume, 2e-3);
    }
    // The last case left the volume near 0. The spot now moves back under the old pointer
    // position, where a fresh reading would climb to 1, so an unchanged value shows that nothing
    // is read off the door.
    float held = source->volume;
    safe->hotspot = Vector3(0, 0, 1.9f);
    Input::setPointer(5, 5);  // off the door: the reading holds
    seconds(0.5);
    EXPECT_EQ(source->volume, held);
}

TEST_F(Safe, MovingTheStethoscopeLosesTheFocusAndSoTheVolume) {
    safeTemplate(R"(, "randomHotspot": false, "sequence": [50])");
    // The template's spot is 0.1 m in front of the door's centre, exactly at this point, so
    // distance takes nothing off the volume and any drop comes from the focus.
    pointAt(mainCamera(), Vector3(0, 0, 1.9f));
    seconds(2);
    auto* source = safe->GetComponent<AudioSource>();
    ASSERT_NEAR(source->volume, 1, 1e-3);
    // The axis keeps its value until it is set again, so this is half a second of steady movement,
    // not a single jolt.
    Input::setAxis("Mouse X", 0.5f);
    seconds(0.5);
    EXPECT_LT(safe->focus, 0.1f);
    EXPECT_LT(source->volume, 0.1f);
}

TEST_F(Safe, TheCombinationTurnedLeftThenRightOpensTheSafeOneSecondLater) {
    safeTemplate(R"(, "sequence": [25, 70])");
    // The step index rises when the dial reaches the wanted number in the wanted direction. The
    // click also flips the direction, so the second number has to be reached with the other key.
    ASSERT_TRUE(turnWith(KeyCode::D, [&] { return safe->sequenceIndex == 1; }));  // DialLeft
    EXPECT_EQ(safe->dialNumber(), 25);
    EXPECT_EQ(safe->direction, -1);
    EXPECT_EQ(sounds.count("click"), 1);

    ASSERT_TRUE(turnWith(KeyCode::A, [&] { return safe->sequenceIndex == 2; }));  // DialRight
    EXPECT_EQ(safe->dialNumber(), 70);
    EXPECT_EQ(safe->lockState, 2);
    EXPECT_EQ(sounds.count("click"), 2);
    EXPECT_EQ(sounds.count("unlock"), 1);
    // A hundred numbers share the circle, 3.6 degrees each, and the angle falls as the number
    // rises: 360 - 70 * 3.6 = 108.
    EXPECT_NEAR(safe->dial->localEulerAngles().z, 108, 0.01)
        << "the dial shows the number it rests on";

    // Brackets the one-second delay: 54 frames leave the safe up, 9 more take it away. The release
    // frame inside turnWith comes on top, so the checks fall at about 0.92 and 1.07 s.
    seconds(0.9);
    EXPECT_TRUE(safeUp());
    seconds(0.15);
    EXPECT_FALSE(safeUp());
    EXPECT_FALSE(container->locked);
    // The container sends its Ping exactly once.
    EXPECT_EQ(won(), 1);
    EXPECT_TRUE(any("Player")->activeSelf());
    EXPECT_TRUE(container->PlayerCamera->enabled());
}

TEST_F(Safe, SeventyTwoDegreesTheWrongWayResetsTheCombinationWithItsSound) {
    safeTemplate(R"(, "sequence": [25, 70])");
    // Nothing clicked yet: the reset sounds all the same.
    double took = secondsUntil(
        [&] {
            // The key is pressed inside the condition, which is first asked after one tick, so the
            // first frame passes without turning. At 100 degrees a second, 72 degrees need about
            // 44 frames, 45 with the idle one, or 0.75 s; the tolerance of two frames covers that.
            Input::setKey(KeyCode::A, true);
            return sounds.count("reset") == 1;
        },
        2);
    Input::setKey(KeyCode::A, false);
    rt.tick();
    EXPECT_NEAR(took, 0.72, 2 * kFrame);

    ASSERT_TRUE(turnWith(KeyCode::D, [&] { return safe->sequenceIndex == 1; }));
    EXPECT_EQ(safe->dialResetCount, 0) << "a click clears the wrong-way count";
    // The same key that was right for 25 is wrong after the click, because the second number is
    // wanted from the other side.
    EXPECT_TRUE(turnWith(KeyCode::D, [&] { return sounds.count("reset") == 2; }));  // now wrong
    EXPECT_EQ(safe->sequenceIndex, 0);
    EXPECT_EQ(safe->direction, 1) << "back to the starting direction";
    EXPECT_TRUE(container->locked);
}

TEST_F(Safe, OnAPhoneASwipeOnTheLeftTurnsTheDialAndOneOnTheRightMovesTheStethoscope) {
    // Set before the close-up is built, since the lock already reports its control type right
    // after safeTemplate.
    Application::setPlatform("android");
    safeTemplate(R"(, "sequence": [50])");
    EXPECT_EQ(safe->controlsType, "android");
    Input::addTouch(1, 100, 300);  // left: the dial
    rt.tick();
    EXPECT_TRUE(safe->touchDial);
    for (int i = 1; i <= 10; ++i) {
        Input::moveTouch(1, 100 + 5.0f * float(i), 300);
        rt.tick();
    }
    // The expected value holds no swipe length: ten frames with movement at 100 degrees a second
    // give 16.67, although the finger moved 5 pixels in each.
    EXPECT_NEAR(safe->dialTarget, 10 * 100 * kFrame, 0.01) << "one finger turns the way it swipes";
    Input::endTouch(1);
    rt.tick();
    EXPECT_FALSE(safe->touchDial);

    pointAt(mainCamera(), Vector3(0, 0, 1.9f));
    // Lets the focus build up first, so that the later check compares against a stethoscope at
    // rest.
    seconds(1);
    float still = safe->focus;
    Input::addTouch(2, 1000, 300);  // right: the stethoscope
    for (int i = 1; i <= 20; ++i) {
        Input::moveTouch(2, 1000 - 2.0f * float(i), 300);
        rt.tick();
    }
    EXPECT_TRUE(safe->touchStethoscope);
    EXPECT_LT(safe->focus, still * 0.3f) << "a moving stethoscope hears little";
    Input::endTouch(2);
    rt.tick();
}

TEST_F(Safe, AnEmptyCombinationOpensAtOnce) {
    safeTemplate(R"(, "sequence": [])");
    // The template helper has run just one frame since activation, so the lock counts as solved
    // without a turn of the dial.
    EXPECT_EQ(safe->lockState, 2);
    seconds(1.1);
    EXPECT_FALSE(container->locked);
}

TEST_F(Safe, AbortingLeavesTheSafeLockedAndGivesThePlayerEverythingBack) {
    safeTemplate(R"(, "sequence": [25])");
    // Screen y grows upwards, so 720 - 25 lies 25 pixels below the top edge.
    Input::setPointer(50, 720 - 25);  // on the abort button, top left
    Input::setPointerButton(0, true);
    // Press and release each get a frame of their own, as input is read per tick. One more frame
    // follows before the checks.
    rt.tick();
    Input::setPointerButton(0, false);
    rt.tick();
    rt.tick();
    EXPECT_FALSE(safeUp());
    EXPECT_TRUE(container->locked);
    EXPECT_EQ(won(), 0);
    EXPECT_TRUE(any("Player")->activeSelf());
    EXPECT_TRUE(container->PlayerCamera->enabled());
    EXPECT_FALSE(Input::panelOpen());
}

TEST_F(Safe, ATemplateWithoutItsDialIsRefused) {
    // Replaces the prefab with one lacking all three children. safeTemplate cannot serve here, as
    // it would write the complete one.
    content.write("prefabs/SafePuzzle.json", R"({"name": "SafePuzzle",
        "components": [{"type": "BoxCollider"}, {"type": "LHsafeLock1"}]})");
    loadScene(R"({"name": "Player", "tag": "Player"}, {"name": "Main", "tag": "MainCamera",
        "components": [{"type": "Camera"}]}, {"name": "Container", "components": [
        {"type": "LHcontainer", "lockobj": {"prefab": "SafePuzzle"}}]})");
    rt.tick();
    LogCapture log;
    GameObject::Find("Container")->GetComponent<LHcontainer>()->Activate();
    rt.tick();
    EXPECT_TRUE(
        log.contains("it has no dial, stethoscope, listening spot; the container stays locked"))
        << ::testing::PrintToString(log.texts(LogLevel::Error));
    EXPECT_FALSE(safeUp());
    EXPECT_TRUE(GameObject::Find("Player"));
}

}  // namespace
