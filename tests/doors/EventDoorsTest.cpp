// The doors that react to the monster and to story events: opening for the monster and closing
// behind it, the locked monster door's first tap, the scare on a first opening, and the door
// that stays open until an event.
#include <gtest/gtest.h>

#include "doors/AnimatedDoors.h"
#include "doors/DoorMonstrKey.h"
#include "doors/DoorOpenAvtomativa.h"
#include "doors/DoorSobitiya.h"
#include "doors/DoorsTest.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace doorstest;

namespace {

// A door "Door" of the given type with its trigger volume (3 m across, at the origin), its
// model "Leaf" (1 s clips, sounds creak and slam), its touch object "Touch", the portal
// "Portal"; "Monster" (tagged "Monstr") and "Cat" (untagged), two kinematic bodies 10 m away.
class EventDoorTest : public DoorsTest {
protected:
    // `fields` goes inside the door component and `more` after the last object, so each must bring
    // its own leading comma. The door is looked up as AnimatedDoor, the type through which the
    // tests reach every door kind named here. ASSERT_NE returns from the enclosing function, so
    // build has to stay void.
    void build(const std::string& type, const std::string& fields = "",
               const std::string& more = "") {
        world(R"({"name": "Door", "components": [
                     {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
                     {"type": ")" +
              type + R"(", "DoorAnimationRoot": {"ref": "Leaf"}, "DoorOFFpicap": {"ref": "Touch"},
                      "DoorOpen": "open", "DoorClose": "close", "openSound": "creak",
                      "closeSound": "slam", "OccluBox": {"ref": "Portal"})" +
              fields + R"(}]},
                 {"name": "Leaf", "components": [{"type": "Animation", "playAutomatically": false},
                                                 {"type": "AudioSource", "playOnAwake": false}]},
                 {"name": "Touch", "components": [{"type": "BoxCollider"}]},
                 {"name": "Portal", "components": [{"type": "OcclusionPortal", "open": false}]},
                 {"name": "Monster", "tag": "Monstr", "position": [10, 0, 0], "components": [
                     {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                     {"type": "CapsuleCollider"}]},
                 {"name": "Cat", "position": [-10, 0, 0], "components": [
                     {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                     {"type": "SphereCollider"}]})" +
              more);
        rt.tick();
        door = component<AnimatedDoor>("Door");
        ASSERT_NE(door, nullptr);
    }
    // Puts the body at x and lets physics see it.
    void moveTo(const char* body, float x) {
        // The body jumps to its new place without crossing the space between, and three frames
        // pass before the caller goes on. Times taken after moveTo are therefore up to three
        // frames later than the move.
        object(body)->transform()->setPosition(Vector3(x, 0, 0));
        rt.runFrames(3);
    }
    Strings clips() const {
        Strings out;
        for (const std::string& s : sounds.played) out.push_back(s.substr(0, s.find('@')));
        return out;
    }

    AnimatedDoor* door = nullptr;
};

TEST_F(EventDoorTest, AMonsterDoorOpensForTheMonsterOnlyAndClosesASecondAfterItLeft) {
    // (The door that closes by itself after 1 s does so before a monster can leave.)
    for (const char* type : {"DoorMonstrOpen", "DoorMonstrKey"}) {
        SCOPED_TRACE(type);
        // Both door types run in one test, so the scene and the sound log of the first must go
        // before the second is built.
        rt.clear();
        sounds.played.clear();
        build(type);
        moveTo("Cat", 0);
        EXPECT_TRUE(sounds.played.empty()) << "another body does not open it";
        moveTo("Monster", 0);
        EXPECT_EQ(clips(), Strings{"creak"});
        // One frame more than the clip's length, so that the opening has ended before dclosed is
        // read.
        rt.runFor(kClip + kFrame);
        EXPECT_FALSE(door->dclosed);

        moveTo("Cat", -10);
        // The monster is still inside the trigger, so the door must stay open for longer than the
        // second it takes to close behind the monster.
        rt.runFor(1.5);
        EXPECT_FALSE(door->dclosed) << "another body leaving does not close it";
        moveTo("Monster", 10);
        // The exit may have been noticed during any of the three frames moveTo ran, before this
        // reading. That is why the check for a still open door stops three frames short of
        // kCloseBehind, while the closing must have started one frame past it.
        const double left = now();
        until(left + MonsterDoor::kCloseBehind - 3 * kFrame);
        EXPECT_EQ(clips(), Strings{"creak"});
        until(left + MonsterDoor::kCloseBehind + kFrame);
        EXPECT_EQ(clips(), (Strings{"creak", "slam"}));
        rt.runFor(kClip);
        EXPECT_TRUE(door->dclosed);
        // The portal is shut again once the closing clip has ended.
        EXPECT_FALSE(component<OcclusionPortal>("Portal")->open);
    }
}

TEST_F(EventDoorTest, TheMonsterEnteringAnOpenDoorDoesNothing) {
    build("DoorMonstrOpen");
    // The message opens the closed door as a tap would, so the monster finds it open. A second
    // "creak" or a "slam" in the list below would mean that its entry had started a movement.
    object("Door")->SendMessage("opendoor");
    rt.runFor(kClip + kFrame);
    ASSERT_FALSE(door->dclosed);
    moveTo("Monster", 0);
    rt.runFor(0.5);
    EXPECT_EQ(clips(), Strings{"creak"});
    EXPECT_FALSE(door->dclosed);
}

TEST_F(EventDoorTest, TheLockedMonsterDoorPlaysItsWholeUnlockingSoundBeforeItFirstOpens) {
    build("DoorMonstrKey", R"(, "OpenDSound": "unlock", "KeyFind": {"ref": "KeyIcon"})",
          R"(, {"name": "KeyIcon"})");
    // Read before the message is sent, so the moments below count from the tap itself.
    const double tap = now();
    object("Door")->SendMessage("opendoor");
    EXPECT_FALSE(active("KeyIcon"));
    // The touch object is off from the tap until the leaf has stopped, through both the 2 s of
    // unlocking and the 1 s of opening, so no tap can land in between.
    EXPECT_FALSE(tappable("Touch"));
    EXPECT_EQ(clips(), Strings{"unlock"});
    until(tap + 2 - 2 * kFrame);  // "unlock" lasts 2 s
    EXPECT_EQ(clips(), Strings{"unlock"});
    // The lock counts as closed for as long as its sound plays; the opening clip waits for the
    // sound to end.
    EXPECT_TRUE(component<DoorMonstrKey>("Door")->keyclosed);
    until(tap + 2 + kFrame);
    EXPECT_EQ(clips(), (Strings{"unlock", "creak"}));
    EXPECT_FALSE(tappable("Touch"));
    rt.runFor(kClip);
    EXPECT_FALSE(door->dclosed);
    EXPECT_TRUE(tappable("Touch"));

    object("Door")->SendMessage("opendoor");
    EXPECT_EQ(clips(), (Strings{"unlock", "creak", "slam"})) << "later taps toggle";
}

TEST_F(EventDoorTest, TheEventDoorScaresOnItsFirstOpeningOnly) {
    build("DoorSobitiya", R"(, "Camera1": {"ref": "Eye1"}, "Camera2": {"ref": "Eye2"},
            "Ispug": {"ref": "Face"}, "SaundGHUM": {"ref": "Noise"}, "Horror1": {"ref": "Dread"},
            "SaundObjectPlay": {"ref": "Leaf"}, "SaundPlay": "scream", "volume": 0.5)",
          R"(, {"name": "Eye1", "components": [{"type": "Camera"}]},
               {"name": "Eye2", "components": [{"type": "Camera"}]},
               {"name": "Face", "active": false}, {"name": "Noise", "active": false},
               {"name": "Dread"})");
    // Scare shown from these moments after the tap, for these spans [s].
    struct Flash {
        double from, to;
    };
    const Flash flashes[] = {{2, 2.15}, {2.3, 2.45}, {2.8, 3.3}};
    // Checks on each call that both cameras are off exactly while the face and the noise are on,
    // then tells whether the scare shows.
    auto scared = [&] {
        bool shown = active("Face") && active("Noise");
        EXPECT_EQ(shown, !component<Camera>("Eye1")->enabled());
        EXPECT_EQ(shown, !component<Camera>("Eye2")->enabled());
        return shown;
    };
    const double tap = now();
    object("Door")->SendMessage("opendoor");
    for (const Flash& f : flashes) {
        SCOPED_TRACE(f.from);
        // Each edge is probed two frames to either side. The check before a flash also covers the
        // gap after the previous one: just before 2.3 the scare that ended at 2.15 must be gone.
        until(tap + f.from - 2 * kFrame);
        EXPECT_FALSE(scared());
        until(tap + f.from + 2 * kFrame);
        EXPECT_TRUE(scared());
        until(tap + f.to - 2 * kFrame);
        EXPECT_TRUE(scared());
    }
    until(tap + 3.3 + kFrame);
    EXPECT_FALSE(scared());
    // "Dread" starts active, unlike the face and the noise, and is switched off by the end of the
    // scare.
    EXPECT_FALSE(active("Dread"));
    // Three flashes share one "scream".
    EXPECT_EQ(clips(), (Strings{"creak", "scream"}));
    EXPECT_FALSE(component<DoorSobitiya>("Door")->sobitiya);

    object("Door")->SendMessage("opendoor");  // closes
    rt.runFor(kClip + kFrame);
    object("Door")->SendMessage("opendoor");
    // Five seconds outlast the whole 3.3 s sequence. The face would be hidden again by then in
    // either case, so the missing second "scream" is what shows that the scare did not repeat.
    rt.runFor(5);
    EXPECT_FALSE(active("Face"));
    EXPECT_EQ(clips(), (Strings{"creak", "scream", "slam", "creak"}));
}

TEST_F(EventDoorTest, TheDoorHeldOpenClosesOnlyAfterItsEventAndFromThenOnByItself) {
    build("DoorOpenAvtomativa", R"(, "DoorCloseOBJ": {"ref": "Blocker"})",
          R"(, {"name": "Blocker", "active": false})");
    auto* held = component<DoorOpenAvtomativa>("Door");
    object("Door")->SendMessage("opendoor");
    // Four times the 10 s after which the door later closes by itself, so that timer is evidently
    // not running yet.
    rt.runFor(40);
    EXPECT_FALSE(door->dclosed) << "held open";
    EXPECT_EQ(clips(), Strings{"creak"});

    const double event = now();
    object("Door")->SendMessage("DoorAvtoBlock");
    // One message has three effects, seen 0.7 s later: the blocker appears, auto_ turns false and
    // the door starts to close.
    until(event + 0.7 - 2 * kFrame);
    EXPECT_FALSE(active("Blocker"));
    until(event + 0.7 + kFrame);
    EXPECT_TRUE(active("Blocker"));
    EXPECT_FALSE(held->auto_);
    EXPECT_EQ(clips(), (Strings{"creak", "slam"}));
    rt.runFor(kClip);
    EXPECT_TRUE(door->dclosed);

    object("Door")->SendMessage("opendoor");
    // The 10 s count from the end of the opening clip, not from the tap, hence the added kClip:
    // the "slam" is due about 11 s after the message.
    const double opened = now() + kClip;
    until(opened + 10 + 2 * kFrame);
    EXPECT_EQ(clips(), (Strings{"creak", "slam", "creak", "slam"})) << "closes 10 s after";
    // The second message takes the blocker away again.
    object("Door")->SendMessage("DoorAvtoBlock2");
    rt.runFor(1);
    EXPECT_FALSE(active("Blocker"));
}

}  // namespace
