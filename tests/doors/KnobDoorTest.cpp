// The knob door: hints while the camera in its zone looks at the knob, locks with and without
// the key and the lock object, closing from at most 0.6 of its clip and turning back, the
// automatic door, what it says when set up badly; and its keys.
#include <gtest/gtest.h>

#include "doors/DoorsTest.h"
#include "doors/KnobDoor.h"
#include "doors/KnobDoorKeys.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

using namespace engine;
using namespace doorstest;

namespace {

// The door "Door" at the origin: its zone in front of it (z -2..0), its leaf on "Joint01", its
// knob at (0.4, 1.6, 0), its clips "Door_open" (the leaf turns 90° in 1 s) and "Door_locked",
// the hint template "Hint" and the lock "Lock" with its "Lock_open". The player's head "Head"
// (tagged "MainCamera", a kinematic body) starts 5 m back, looking along +z at the knob.
class KnobDoorTest : public DoorsTest {
protected:
    // The files must exist before a scene that names them is loaded, so they are written here. A
    // clip is listed in the scene by its file ("knob_open") but found in the tests by its state
    // name ("Door_open"). The path "Joint01" makes the clip turn that child and not the door
    // object, so the zone and the knob stay where they are.
    KnobDoorTest() {
        clip("knob_open", 0, 90, "Joint01", "Door_open");
        clip("knob_locked", 0, 5, "Joint01", "Door_locked");
        clip("lock_open", 0, 90, "", "Lock_open");
        content.write("prefabs/Hint.json", R"({"name": "Hint", "components": [{"type": "Canvas"}],
            "children": [{"name": "Text", "components": [{"type": "UIText"}]}]})");
    }

    // `fields` are more fields of the door's DoorScriptV2 (each with its comma in front), `more`
    // more objects (each with its comma in front).
    void build(const std::string& fields, const std::string& type = "DoorScriptV2",
               const std::string& more = "") {
        // The head starts at z -5, clear of the zone, which reaches from z -2 to 0. The sounds and
        // `fields` land inside the door component, `more` behind the last object. "Lock" is in
        // each scene, but the door knows of it only when the fields refer to it.
        world(R"({"name": "Head", "tag": "MainCamera", "position": [0.4, 1.6, -5], "components": [
                  {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                  {"type": "SphereCollider", "radius": 0.2}]},
              {"name": "Door", "components": [
                  {"type": "BoxCollider", "isTrigger": true, "center": [0, 1.5, -1], "size": [2, 3, 2]},
                  {"type": "Animation", "playAutomatically": false, "animations": ["knob_open", "knob_locked"]},
                  {"type": ")" +
              type + R"(")" + soundFields(fields) + fields + R"(}],
               "children": [
                  {"name": "Joint01", "position": [-0.5, 0, 0],
                   "children": [{"name": "Leaf", "position": [0.5, 1, 0]}]},
                  {"name": "doorKnob", "position": [0.4, 1.6, 0]}]},
              {"name": "Lock", "components": [
                  {"type": "Animation", "playAutomatically": false, "animations": ["lock_open"]}]})" +
              more);
        rt.tick();
        // Looked up as KnobDoor, which finds the door under either type name the tests pass,
        // DoorScript or DoorScriptV2.
        door = component<KnobDoor>("Door");
        ASSERT_NE(door, nullptr);
    }
    // The door's sounds (open "creak", close "slam", locked "rattle") unless the fields say.
    static std::string soundFields(const std::string& fields) {
        // Fields that bring their own doorSounds replace the whole default set; adding both would
        // put the same key into the object twice.
        if (fields.find("doorSounds") != std::string::npos) return "";
        return R"(, "doorSounds": {"open": "creak", "close": "slam", "closed": "rattle"})";
    }
    static constexpr const char* kTexts =
        R"(, "doorTexts": {"enabled": true, "TextPrefab": {"prefab": "Hint"}})";

    // The head steps into the zone, 1 m from the knob, or back out; a few fixed steps pass.
    void step(bool in) {
        // Both places share the knob's x and y, so a head that is not turned looks straight at the
        // knob from 1 m as well as from 5 m.
        object("Head")->transform()->setPosition(Vector3(0.4f, 1.6f, in ? -1.f : -5.f));
        rt.runFrames(4);
    }
    void turnHead(float degrees) {
        object("Head")->transform()->setRotation(Quaternion::Euler(0, degrees, 0));
    }
    // The hint on screen, or "" while none shows.
    std::string hint() {
        // TextObj holds no canvas when the door made no hint, and a hint that is hidden keeps its
        // canvas but disabled; both read as "". The text is touched only after that check.
        Canvas* canvas = door->TextObj.get();
        return canvas && canvas->enabled() ? door->theText->text() : "";
    }
    // Fetched anew on each call, so it belongs to the door of the current scene even after a loop
    // has built another one.
    AnimationState& opening() { return *component<Animation>("Door")->GetState("Door_open"); }
    float leafAngle() { return object("Joint01")->transform()->localEulerAngles().y; }

    KnobDoor* door = nullptr;
};

TEST_F(KnobDoorTest, TheHintSaysWhatTheKeyDoesWhileTheCameraInTheZoneLooksAtTheKnob) {
    struct Case {
        const char* what;
        const char* fields;
        bool openFirst;
        const char* says;  // "": no hint
    };
    // Each row differs from the plain closed door by its fields or by having been opened first.
    // The last two show the effect of autoClose: an open door offers "close" only if the key is
    // what closes it.
    const Case cases[] = {
        {"a closed door", "", false, "Press 'E' to open"},
        {"another key", R"(, "controls": {"openButton": "F"})", false, "Press 'F' to open"},
        {"locked", R"(, "keySystem": {"enabled": true})", false, "You need a key!"},
        {"locked, key found", R"(, "keySystem": {"enabled": true, "isUnlock": true})", false,
         "Press 'E' to open"},
        {"an open door", "", true, "Press 'E' to close"},
        {"an open door that closes by itself", R"(, "controls": {"autoClose": true})", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.clear();
        build(std::string(kTexts) + c.fields);
        EXPECT_EQ(hint(), "") << "outside the zone";
        step(true);
        // Needs the head in the zone and facing the knob, so it comes after step.
        if (c.openFirst) press(KeyCode::E);
        EXPECT_EQ(hint(), c.says);
        // 30 degrees lies beyond the 25 that still count as looking at the knob.
        turnHead(30);
        rt.tick();
        EXPECT_EQ(hint(), "") << "looking away";
    }
}

TEST_F(KnobDoorTest, LookingWithin25DegreesOfTheKnobCountsAnd26DoesNot) {
    build("");
    step(true);
    // The limit is inclusive and the same to both sides. No frame runs between turning the head
    // and asking, so the method works from the head's rotation at the time of the call.
    for (auto [degrees, looking] : {std::pair{25.f, true}, {-25.f, true}, {26.f, false}}) {
        turnHead(degrees);
        EXPECT_EQ(door->PLayerIsLookingAtDoorKnob(), looking) << degrees;
    }
}

TEST_F(KnobDoorTest, TheKeyWorksTheDoorOnlyInTheZoneAndLookingAtTheKnob) {
    build("");
    // The head already faces the knob from 5 m back, so only the zone is missing; the presses that
    // follow spoil the direction and then the key, one condition at a time.
    press(KeyCode::E);
    EXPECT_FALSE(door->Opened) << "outside the zone";
    step(true);
    turnHead(40);
    press(KeyCode::E);
    EXPECT_FALSE(door->Opened) << "looking away";
    turnHead(0);
    press(KeyCode::Q);
    EXPECT_FALSE(door->Opened) << "another key";
    press(KeyCode::E);
    EXPECT_TRUE(door->Opened);
    EXPECT_TRUE(opening().enabled);
    EXPECT_EQ(sounds.played.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this accepts any number
    // after the @.
    EXPECT_EQ(sounds.played[0].rfind("creak@", 0), 0u) << sounds.played[0];
    EXPECT_FALSE(door->keySystem.enabled);
}

TEST_F(KnobDoorTest, ALockedDoorOpensThroughItsLockOnceTheKeyIsFound) {
    struct Case {
        const char* what;
        const char* fields;
        bool lockOpens;      // "Lock_open" plays on the lock
        double doorOpensAt;  // [s] after the press; < 0: stays shut
        Strings sounds;      // the clips that start
        bool shudders;       // "Door_locked" plays
    };
    // With key and lock the door waits for the lock's 1 s clip, so it opens at 1; without a lock
    // it opens on the press itself. In the last row doorSounds has no "closed" entry, and then the
    // refusal shows neither a sound nor the "Door_locked" clip.
    const Case cases[] = {
        {"key and lock",
         R"(, "keySystem": {"enabled": true, "isUnlock": true, "LockPrefab": {"ref": "Lock"}})",
         true,
         1,
         {"creak"},
         false},
        {"key, no lock",
         R"(, "keySystem": {"enabled": true, "isUnlock": true})",
         false,
         0,
         {"creak"},
         false},
        {"no key",
         R"(, "keySystem": {"enabled": true, "LockPrefab": {"ref": "Lock"}})",
         false,
         -1,
         {"rattle"},
         true},
        {"no key and no locked sound",
         R"(, "keySystem": {"enabled": true}, "doorSounds": {"open": "creak"})",
         false,
         -1,
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.clear();
        sounds.played.clear();
        build(c.fields);
        step(true);
        // The key is set by hand and held for a single tick, so `pressed` is the time of the very
        // frame that saw it, and the delays below can be checked to within a frame or two.
        Input::setKey(KeyCode::E, true);
        rt.tick();
        Input::setKey(KeyCode::E, false);
        const double pressed = now();
        EXPECT_EQ(component<Animation>("Lock")->IsPlaying("Lock_open"), c.lockOpens);
        EXPECT_EQ(component<Animation>("Door")->IsPlaying("Door_locked"), c.shudders);
        // Only a door that waits for its lock has a moment before opening to look at; for 0 and -1
        // this is skipped.
        if (c.doorOpensAt > 0) {
            until(pressed + c.doorOpensAt - 2 * kFrame);
            EXPECT_FALSE(door->Opened) << "the lock opens first";
        }
        // A door that stays shut has -1 here, which max turns into 0, so it is checked one frame
        // after the press like one that opens at once.
        until(pressed + std::max(c.doorOpensAt, 0.0) + kFrame);
        EXPECT_EQ(door->Opened, c.doorOpensAt >= 0);
        EXPECT_EQ(opening().enabled, c.doorOpensAt >= 0);
        // Long enough for the lock and the door to finish, so a sound that started late would be
        // in the list too.
        until(pressed + 3);
        Strings clips;
        for (const std::string& s : sounds.played) clips.push_back(s.substr(0, s.find('@')));
        EXPECT_EQ(clips, c.sounds);
    }
}

TEST_F(KnobDoorTest, ClosingStartsAtMostFromSixTenthsOfTheClipAndTurnsBackOnAPress) {
    struct Case {
        const char* what;
        double openFor;  // [s] after the press that opens, before the press that closes
        float from;      // the clip's normalised time closing starts from
    };
    // The clip lasts 1 s, so seconds and normalised time are the same number. After 1.5 s it has
    // ended and after 0.8 s it stands at 0.8; both are brought back to 0.6. A third is below that
    // and closing starts from where the leaf is.
    const Case cases[] = {
        {"fully open", 1.5, 0.6f}, {"most of the way", 0.8, 0.6f}, {"a third", 1.0 / 3, 1.0f / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.clear();
        build("");
        step(true);
        Input::setKey(KeyCode::E, true);
        rt.tick();
        Input::setKey(KeyCode::E, false);
        // The tick that opened the door already played one frame, so one frame less is waited: for
        // openFor 0.8 the clip then stands at 0.8.
        until(now() + c.openFor - kFrame);
        const float before = opening().normalizedTime();
        Input::setKey(KeyCode::E, true);
        rt.tick();  // CloseDoor, then the clip runs one frame backwards at 1.3
        Input::setKey(KeyCode::E, false);
        EXPECT_FALSE(door->Opened);
        EXPECT_EQ(opening().speed, -1.3f);
        EXPECT_NEAR(opening().normalizedTime(), c.from - 1.3 * kFrame, 1e-3) << "was " << before;

        // Lets the leaf travel some way back, so that the next press catches it between its ends.
        rt.runFrames(6);
        const float closingAt = opening().normalizedTime();
        Input::setKey(KeyCode::E, true);
        rt.tick();
        Input::setKey(KeyCode::E, false);
        EXPECT_TRUE(door->Opened);
        EXPECT_EQ(opening().speed, 1);
        // The clip goes on from the point it had reached, plus the one frame this tick plays at
        // speed 1; it restarts neither from 0 nor from 0.6.
        EXPECT_NEAR(opening().normalizedTime(), closingAt + kFrame, 1e-3) << "turns back there";
    }
}

TEST_F(KnobDoorTest, TheClosingSoundComesFromTheClipAsTheDoorSwingsShut) {
    // Replaces the file the constructor wrote, so it must come before build. This leaf is at 90
    // degrees from 0.6 onwards; closing from 0.6 therefore shows no jump. The event at 0.1 is
    // passed twice, early on the way open and late on the way shut.
    content.write("animations/knob_open.json", R"({"name": "Door_open",
        "curves": [{"path": "Joint01", "property": "localEulerAngles.y", "keys": [[0, 0], [0.6, 90], [1, 90]]}],
        "events": [{"time": 0.1, "function": "CloseSound"}]})");
    build("");
    step(true);
    press(KeyCode::E);
    // Runs past the end of the clip, so the event has been passed once in the forward direction by
    // now.
    rt.runFor(1.5);
    EXPECT_NEAR(leafAngle(), 90, 0.01);
    ASSERT_EQ(sounds.played.size(), 1u) << "the event on the way open is silent";
    press(KeyCode::E);
    // The leaf turns 90 degrees over 0.6 of the clip, 150 per second, and 1.3 times that when
    // closing. The two frames are those the expected angle allows for the press.
    EXPECT_NEAR(leafAngle(), 90 - 90 * 1.3 * 2 * kFrame / 0.6, 0.1) << "no jump from 0.6";
    rt.runFor(0.3);  // 0.6 of the clip to 0.17 at 1.3 times its speed
    EXPECT_EQ(sounds.played.size(), 1u);
    // Another 0.15 s at 1.3 takes off 0.195, which carries the clip from about 0.17 past the event
    // at 0.1 and so starts the sound.
    rt.runFor(0.15);
    ASSERT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(sounds.played[1].rfind("slam@", 0), 0u) << sounds.played[1];
    rt.runFor(0.2);
    // When the backward run reaches the start, the state is switched off and the leaf rests at 0.
    EXPECT_FALSE(opening().enabled);
    EXPECT_NEAR(leafAngle(), 0, 0.01);
}

TEST_F(KnobDoorTest, AnAutomaticDoorOpensAsTheCameraComesInAndClosesAsItLeavesWithoutHints) {
    build(std::string(kTexts) + R"(, "controls": {"openMethod": "AUTOMATIC"})");
    // The fields set only openMethod; the door switches autoClose on by itself when that is
    // AUTOMATIC.
    EXPECT_TRUE(door->controls.autoClose);
    turnHead(90);  // it need not look at the knob
    step(true);
    EXPECT_TRUE(door->Opened);
    EXPECT_EQ(opening().speed, 1);
    // Facing the knob inside the zone is where a manual door would react to E and show its hint,
    // so this is the place to prove that neither happens.
    turnHead(0);
    press(KeyCode::E);
    EXPECT_TRUE(door->Opened) << "the key does nothing";
    EXPECT_EQ(hint(), "");
    // Leaving the zone is enough to start the closing, at the same -1.3 as with the key.
    step(false);
    EXPECT_FALSE(door->Opened);
    EXPECT_EQ(opening().speed, -1.3f);
    EXPECT_FALSE(door->inZone);
}

TEST_F(KnobDoorTest, ADoorSetToStandPartOpenHoldsThereAndOpensOnFromIt) {
    build(R"(, "controls": {"OpenedAtStart": 0.5})");
    rt.runFor(1);
    // Half of the 90 degree clip gives 45, and after a second the leaf has not moved on. Opened is
    // still false, so the first press opens the door and does not close it.
    EXPECT_NEAR(leafAngle(), 45, 0.01);
    EXPECT_FALSE(door->Opened);
    step(true);
    Input::setKey(KeyCode::E, true);
    rt.tick();
    Input::setKey(KeyCode::E, false);
    EXPECT_TRUE(door->Opened);
    // Opening continues from 0.5 plus the frame just played, without falling back to 0.
    EXPECT_NEAR(opening().normalizedTime(), 0.5 + kFrame, 1e-3);
}

TEST_F(KnobDoorTest, ABadlySetUpDoorSaysWhatIsWrongAndOpensAsFarAsItCan) {
    struct Case {
        const char* what;
        const char* fields;
        Strings says;  // errors and warnings, in order
        bool opens;
    };
    // A missing hint template costs only the hint, so that door still opens. Without the camera or
    // the opening clip the door stays shut.
    const Case cases[] = {
        {"no player's camera with the tag",
         R"(, "PlayerHeadTag": "Eyes")",
         {"Door: You need to set your player's camera tag to 'Eyes'. The 'Door' can't "
          "open/close if you don't set this tag"},
         false},
        {"no tag",
         R"(, "PlayerHeadTag": "")",
         {"You need to set a tag!",
          "Door: You need to set your player's camera tag to ''. The 'Door' can't open/close if "
          "you don't set this tag"},
         false},
        {"texts without a template",
         R"(, "doorTexts": {"enabled": true})",
         {"Door: Text prefab missing, if you want see the text, please, put the text prefab in "
          "Text Prefab slot"},
         true},
        {"no opening clip",
         R"(, "AnimationNames": {"OpeningAnim": "Swing"})",
         {"Door: DoorScriptV2 has no clip \"Swing\"; the door stays shut"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.clear();
        // Created after the old scene is cleared and before the new one is built, so it holds what
        // the door says during its own setup.
        LogCapture log;
        build(c.fields);
        step(true);
        press(KeyCode::E);
        Strings said;
        // Levels are ordered from the most severe upwards, so this keeps errors and warnings and
        // drops the lesser ones.
        for (const LogEntry& e : log.entries())
            if (e.level <= LogLevel::Warning) said.push_back(e.text);
        EXPECT_EQ(said, c.says);
        EXPECT_EQ(door->Opened, c.opens);
    }
}

TEST_F(KnobDoorTest, AKeyTakenByThePlayerUnlocksItsDoorScriptDoorOnly) {
    // The key is a KeyScriptV2 in both rounds; only the type of the door it refers to changes.
    for (auto [type, unlocks] : {std::pair{"DoorScript", true}, {"DoorScriptV2", false}}) {
        SCOPED_TRACE(type);
        rt.clear();
        build(R"(, "keySystem": {"enabled": true})", type, R"(,
                  {"name": "Key", "position": [3, 1, 0], "components": [
                      {"type": "BoxCollider", "isTrigger": true},
                      {"type": "KeyScriptV2", "Door": {"ref": "Door"}}]},
                  {"name": "Walker", "tag": "Player", "position": [3, 1, 5], "components": [
                      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "SphereCollider", "radius": 0.3}]})");
        // Starts after build, so the count below covers only what is said from here on.
        LogCapture log;
        rt.runFrames(4);
        EXPECT_FALSE(door->keySystem.isUnlock) << "not before the player comes";
        // Puts the player right on the key's trigger, 5 m from where it stood.
        object("Walker")->transform()->setPosition(Vector3(3, 1, 0));
        rt.runFrames(4);
        EXPECT_EQ(door->keySystem.isUnlock, unlocks);
        // any returns null for a key that is gone, whereas object would add a failure; a key that
        // does not fit stays in the scene.
        EXPECT_EQ(any("Key") == nullptr, unlocks) << "the key is taken";
        EXPECT_EQ(log.count(LogLevel::Warning), unlocks ? 0 : 1);
        if (!unlocks) {
            EXPECT_TRUE(log.contains("Key: KeyScriptV2 opens a DoorScript, and Door has none"));
        }
    }
}

}  // namespace
