// The doors worked with desktop keys: Q at a tagged lock (Door) and E near a cottage door.
#include <gtest/gtest.h>

#include "doors/CottageDoor.h"
#include "doors/Door.h"
#include "doors/DoorsTest.h"
#include "platform/ui/GUI.h"

using namespace engine;
using namespace doorstest;

namespace {

// The view "Eye" carries the Door; 1 m ahead of it stands the lock "Lock" (tagged "DoorLock"),
// and "Leaf" is the door with the clips "open" and "close".
class QDoorTest : public DoorsTest {
protected:
    // The Door and the AudioSource it refers to sit on one object, so turning "Eye" turns the ray
    // that the tests aim. The pointer is fetched after two frames, and component adds a failure if
    // the door is not there.
    void SetUp() override {
        world(R"({"name": "Eye", "position": [0, 1.6, 0], "components": [
                     {"type": "AudioSource", "playOnAwake": false},
                     {"type": "Door", "_AudioSource": {"ref": "Eye"}, "audioClipLock": "rattle",
                      "_Animation": {"ref": "Leaf"}, "animationOpenClip": "open",
                      "animationCloseClip": "close", "NameTagLock": "DoorLock"}]},
                 {"name": "Lock", "tag": "DoorLock", "position": [0, 1.6, 1],
                  "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]},
                 {"name": "Leaf", "components": [{"type": "Animation", "playAutomatically": false}]})");
        rt.runFrames(2);
        door = component<Door>("Eye");
    }
    void turn(float degrees) {
        object("Eye")->transform()->setRotation(Quaternion::Euler(0, degrees, 0));
    }
    Animation& leaf() { return *component<Animation>("Leaf"); }

    Door* door = nullptr;
};

TEST_F(QDoorTest, QAtTheLockOpensThenClosesTheDoorOnlyOnceItHasStoppedMoving) {
    press(KeyCode::E);
    EXPECT_FALSE(leaf().isPlaying()) << "another key";
    press(KeyCode::Q);
    EXPECT_TRUE(leaf().IsPlaying("open"));
    EXPECT_EQ(door->num, 1);
    EXPECT_EQ(sounds.played, Strings{"rattle@" + std::to_string(1.f)});
    press(KeyCode::Q);
    EXPECT_TRUE(leaf().IsPlaying("open")) << "still moving: not accepted";
    EXPECT_EQ(door->num, 1);
    // The refused press left the opening clip running, so waiting out its length is enough for the
    // next Q to be accepted.
    rt.runFor(kClip);
    press(KeyCode::Q);
    EXPECT_TRUE(leaf().IsPlaying("close"));
    EXPECT_EQ(door->num, 0);
    // Two sounds for three presses: opening and closing start one each, the refused press none.
    EXPECT_EQ(sounds.played.size(), 2u);
}

TEST_F(QDoorTest, QDoesNothingUnlessTheViewRayHitsALockWithinReach) {
    struct Case {
        const char* what;
        float turn;       // [°] of the view away from the lock
        float reach;      // [m] of the ray
        const char* tag;  // of the lock
    };
    // Each case spoils one condition and keeps the other two right. The lock's near face is 0.9 m
    // away (1 m less half of its 0.2 m box), so a reach of 2 gets there and 0.5 falls short.
    const Case cases[] = {
        {"looking away", 90, 2, "DoorLock"},
        {"too far", 0, 0.5f, "DoorLock"},
        {"another tag", 0, 2, "Wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One door serves the whole loop, so all three settings are written anew per case. turn
        // sets an absolute angle, which lets the second case look straight ahead again after the
        // 90 degrees of the first.
        turn(c.turn);
        door->RayDistance = c.reach;
        object("Lock")->setTag(c.tag);
        rt.runFrames(2);
        press(KeyCode::Q);
        EXPECT_FALSE(leaf().isPlaying());
        EXPECT_EQ(door->num, 0);
    }
}

// The cottage door "Cottage" at the origin and the player "Walker" on the x axis.
class CottageDoorTest : public DoorsTest {
protected:
    // The door stands at the origin, so the player's distance from it is the absolute value of
    // playerAt; without a player that argument has no effect.
    void build(float playerAt, bool withPlayer = true, bool isStatic = false) {
        std::string player = R"(, {"name": "Walker", "tag": "Player", "position": [)" +
                             std::to_string(playerAt) + ", 0, 0]}";
        world(std::string(R"({"name": "Cottage", "static": )") + (isStatic ? "true" : "false") +
              R"(, "components": [{"type": "CottageDoor", "doorSqueak": "creak"}]})" +
              (withPlayer ? player : ""));
        rt.tick();
        // A door that has removed itself is an expected result, so this asks the object directly;
        // component would add a failure. door may therefore be null after build.
        door = object("Cottage")->GetComponent<CottageDoor>();
    }
    // The prompt the GUI drew in the last frame, or "".
    static std::string prompt() {
        for (const GUIDraw& d : GUI::drawList())
            if (d.kind == GUIDrawKind::Label) return d.text;
        return "";
    }
    float angle() { return object("Cottage")->transform()->localEulerAngles().y; }

    CottageDoor* door = nullptr;
};

TEST_F(CottageDoorTest, WithinTwoMetresETurnsTheDoorOpenAndClosedWithAPromptSayingWhich) {
    // 1.99 here and 2 in the next test enclose the limit: the range is strictly less than two
    // metres.
    build(1.99f);
    EXPECT_EQ(prompt(), "Press E to open");
    const GUIDraw& label = GUI::drawList().front();
    EXPECT_EQ(label.rect, Rect(540, 348, 100, 25));  // 1280x720: 1280 / 2 - 100, 720 / 2 - 12
    EXPECT_EQ(label.fontSize, 35);
    press(KeyCode::E);
    EXPECT_EQ(sounds.played, Strings{"creak@" + std::to_string(1.f)});
    rt.runFor(2);
    EXPECT_TRUE(door->doorStatus);
    EXPECT_NEAR(angle(), 90, 0.5);
    EXPECT_EQ(prompt(), "Press E to close");
    press(KeyCode::E);
    rt.runFor(2);
    EXPECT_FALSE(door->doorStatus);
    EXPECT_NEAR(std::fmod(angle() + 360, 360), 0, 0.5);
}

TEST_F(CottageDoorTest, AtTwoMetresThereIsNoPromptAndEDoesNothing) {
    build(2);
    EXPECT_FALSE(door->playerInRange);
    EXPECT_EQ(prompt(), "");
    press(KeyCode::E);
    rt.runFor(1);
    EXPECT_NEAR(angle(), 0, 1e-3);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(CottageDoorTest, TwoQuickPressesSendTwoSwingsToTheSameSideSoTheStateFlipsTwice) {
    build(1);
    press(KeyCode::E);
    // This press comes while the first swing is still under way, and both swings aim at 90
    // degrees. doorStatus goes to true and back to false, so it ends false with the leaf standing
    // open.
    press(KeyCode::E);
    rt.runFor(2);
    EXPECT_NEAR(angle(), 90, 0.5);
    EXPECT_FALSE(door->doorStatus);
}

TEST_F(CottageDoorTest, WithoutAPlayerOrOnAStaticObjectTheDoorRemovesItself) {
    {
        // The block ends this capture before the second scene is built, so the warning expected
        // here stays out of the empty log expected there.
        LogCapture log;
        build(0, false);
        EXPECT_EQ(log.texts(LogLevel::Warning),
                  Strings{"No player tag found in scene! Continuing without interactions.."});
        EXPECT_EQ(object("Cottage")->GetComponent<CottageDoor>(), nullptr);
    }
    rt.clear();
    LogCapture log;
    // The player is present and 1 m away, which leaves the static flag as the only reason for the
    // removal; this one happens without a message.
    build(1, true, true);
    EXPECT_EQ(object("Cottage")->GetComponent<CottageDoor>(), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
