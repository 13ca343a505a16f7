// The animated doors: one body over the family's table, from the tap through the move (touch
// colliders off, flags unchanged) to the flags after it, the closing by itself and the order in
// which the room behind is drawn; and what a door missing a part does.
#include <gtest/gtest.h>

#include "doors/AnimatedDoors.h"
#include "doors/DoorsTest.h"

using namespace engine;
using namespace doorstest;

namespace {

// The tests read these fields both to build the level data and to decide what to expect, so a
// further door type needs only another row.
struct ToggleCase {
    const char* type;
    const char* root;     // the level-data name of the door model's field
    Strings touch;        // the level-data names of its touch objects' fields
    double closesAfter;   // [s] from the end of opening to the start of closing; 0: never
    bool occludes;        // has OccluBox
    const char* extra{};  // fields that make a member with more behaviour a plain door
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.type; }
};

std::string played(const char* clip, float volume) {
    return std::string(clip) + "@" + std::to_string(volume);
}

// Builds each door type from level data and looks it up by its base AnimatedDoor, so the same
// checks run over the whole family. The leaf, both touch objects and the portal exist even when a
// type has no field for them, which lets the tests see that an unused portal stays closed.
class DoorFamily : public DoorsTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    // The door "Door" with its model "Leaf" (1 s clips, creak at 0.8, slam at 0.6), its touch
    // objects "Touch1" and "Touch2" and, for an occluding door, the portal "Portal".
    void buildDoor() {
        const ToggleCase& c = GetParam();
        std::string fields = std::string(R"("type": ")") + c.type + R"(", ")" + c.root +
                             R"(": {"ref": "Leaf"}, "DoorOpen": "open", "DoorClose": "close",
            "openSound": "creak", "closeSound": "slam", "openvolum": 0.8, "closevolum": 0.6)";
        // Field names pair with touch objects by position: the second entry of touch gets Touch2.
        // An empty list adds no field, and then expectTappable checks nothing.
        for (size_t i = 0; i < c.touch.size(); ++i)
            fields += ", \"" + c.touch[i] + "\": {\"ref\": \"Touch" + std::to_string(i + 1) + "\"}";
        if (c.occludes) fields += R"(, "OccluBox": {"ref": "Portal"})";
        if (c.extra) fields += std::string(", ") + c.extra;
        world(R"({"name": "Door", "components": [{)" + fields + R"(}]},
            {"name": "Leaf", "components": [{"type": "Animation", "playAutomatically": false},
                                            {"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Touch1", "components": [{"type": "BoxCollider"}]},
            {"name": "Touch2", "components": [{"type": "BoxCollider"}]},
            {"name": "Portal", "components": [{"type": "OcclusionPortal", "open": false}]})");
        rt.tick();
        door = component<AnimatedDoor>("Door");
        ASSERT_NE(door, nullptr);
    }
    // The message goes straight to the door, not through a collider, so it arrives even while the
    // colliders are off; expectTappable checks those separately.
    void tap() { object("Door")->SendMessage("opendoor"); }
    // Its touch colliders are all on, or all off.
    void expectTappable(bool on) {
        for (size_t i = 0; i < GetParam().touch.size(); ++i)
            EXPECT_EQ(tappable("Touch" + std::to_string(i + 1)), on) << "touch " << i + 1;
    }
    bool drawsBehind() { return component<OcclusionPortal>("Portal")->open; }

    AnimatedDoor* door = nullptr;
};

// Each timed change is bracketed: the old state still holds two frames before it is due, the new
// one a frame after. With a 1 s clip and a 10 s wait, opening ends at t0 + 1, closing starts at t0
// + 11 and the door is shut at t0 + 12.
TEST_P(DoorFamily, ATapOpensTheDoorWhichClosesByItselfOnlyIfItIsAnAutoClosingOne) {
    const ToggleCase& c = GetParam();
    buildDoor();
    EXPECT_FALSE(HasFailure());
    const double t0 = now();
    tap();
    EXPECT_EQ(sounds.played, Strings{played("creak", 0.8f)});
    EXPECT_TRUE(component<Animation>("Leaf")->IsPlaying("open"));
    EXPECT_EQ(component<AudioSource>("Leaf")->clip->assetName, "creak");
    EXPECT_EQ(drawsBehind(), c.occludes) << "the room behind is drawn from the first step";
    expectTappable(false);

    until(t0 + kClip - 2 * kFrame);
    EXPECT_TRUE(door->dclosed) << "the flag changes only when the move has ended";
    expectTappable(false);

    until(t0 + kClip + kFrame);
    EXPECT_FALSE(door->dclosed);
    expectTappable(true);
    EXPECT_NEAR(object("Leaf")->transform()->localEulerAngles().y, 90, 0.01);

    // Types with no wait leave here, after 40 s in which just the opening sound has played.
    if (c.closesAfter == 0) {
        until(t0 + 40);
        EXPECT_FALSE(door->dclosed);
        EXPECT_EQ(sounds.played.size(), 1u);
        return;
    }
    // The wait runs from the end of the opening move, not from the tap: a wait of 1 s starts the
    // closing at t0 + 2.
    const double closing = t0 + kClip + c.closesAfter;
    until(closing - 2 * kFrame);
    EXPECT_EQ(sounds.played.size(), 1u) << "not closing yet";
    until(closing + kFrame);
    EXPECT_EQ(sounds.played.back(), played("slam", 0.6f));
    EXPECT_TRUE(component<Animation>("Leaf")->IsPlaying("close"));
    expectTappable(false);
    EXPECT_EQ(drawsBehind(), c.occludes) << "drawn until the door is shut";

    until(closing + kClip - 2 * kFrame);
    EXPECT_EQ(drawsBehind(), c.occludes);
    until(closing + kClip + kFrame);
    EXPECT_TRUE(door->dclosed);
    EXPECT_FALSE(drawsBehind());
    expectTappable(true);
    // Only types with a wait get this far, so the cast expects an AutoClosingDoor. Its autoclose
    // flag is down once the door is shut.
    EXPECT_FALSE(dynamic_cast<AutoClosingDoor*>(door)->autoclose);
}

TEST_P(DoorFamily, ATapOnTheOpenDoorClosesItAndNothingReopensOrClosesItAgain) {
    buildDoor();
    tap();
    until(now() + kClip + kFrame);
    ASSERT_FALSE(door->dclosed);
    const double t0 = now();
    tap();
    EXPECT_EQ(sounds.played.back(), played("slam", 0.6f));
    until(t0 + kClip + kFrame);
    EXPECT_TRUE(door->dclosed);
    EXPECT_NEAR(object("Leaf")->transform()->localEulerAngles().y, 0, 0.01);
    EXPECT_FALSE(drawsBehind());

    // The longest wait in the table is 10 s, so an auto-close left over from the opening would
    // show up here as a second slam. The exact list of two sounds also rules out a reopening.
    until(t0 + 30);  // well past any auto-close wait
    EXPECT_TRUE(door->dclosed);
    EXPECT_EQ(sounds.played, (Strings{played("creak", 0.8f), played("slam", 0.6f)}));
}

const Strings kOne{"DoorOFFpicap"}, kOne1{"DoorOFFpicap1"}, kTwo{"DoorOFFpicap1", "DoorOFFpicap2"},
    kNone{};

// The first three rows never close by themselves; the others wait 10 s or 1 s. The type string
// also names the test, so it has to be unique and made of characters that a test name may hold.
INSTANTIATE_TEST_SUITE_P(
    Members, DoorFamily,
    ::testing::Values(
        ToggleCase{"DoorOpen", "DoorAnimationRoot", kOne, 0, false},
        ToggleCase{"DoorOpenSH", "Door", {"DoorO"}, 0, false},
        ToggleCase{"DoorOpenTooStopAvto", "DoorAnimationRoot", kNone, 0, false},
        ToggleCase{"DoorOpenAuto", "DoorAnimationRoot", kOne1, 10, false},
        ToggleCase{"DoorOpenToo", "DoorAnimationRoot", kTwo, 10, false},
        ToggleCase{"DoorOpenTooOcl", "DoorAnimationRoot", kTwo, 10, true},
        ToggleCase{"DoorOpenOclusion", "DoorAnimationRoot", kOne, 10, true},
        ToggleCase{"DoorOpenGLuk", "DoorAnimationRoot", kNone, 10, true},
        ToggleCase{"DoorMonstrOpen", "DoorAnimationRoot", kOne, 10, true},
        ToggleCase{"DoorCloseOPenMonstr2", "DoorAnimationRoot", kOne, 1, true},
        ToggleCase{"DoorMonstrKey", "DoorAnimationRoot", kOne, 10, true, R"("keyclosed": false)"},
        ToggleCase{"DoorSobitiya", "DoorAnimationRoot", kOne, 10, true, R"("sobitiya": false)"},
        ToggleCase{"DoorOpenAvtomativa", "DoorAnimationRoot", kOne, 10, true, R"("auto": false)"},
        ToggleCase{"DoorOpenAvtoCod", "DoorAnimationRoot", kOne1, 10, false}),
    [](const auto& info) { return std::string(info.param.type); });

// ---- a door missing a part ----

TEST_F(DoorsTest, ADoorMissingAPartSaysWhatIsMissingAndStaysShutAndTappable) {
    struct Case {
        const char* what;
        const char* fields;  // of the DoorOpen
        const char* says;
    };
    const Case cases[] = {
        {"no opening clip", R"("DoorAnimationRoot": {"ref": "Leaf"})",
         "Door: DoorOpen.DoorOpen is not set"},
        {"no door model", R"("DoorOpen": "open")", "Door: DoorOpen.DoorAnimationRoot is not set"},
        {"a model without animation",
         R"("DoorAnimationRoot": {"ref": "Touch1"}, "DoorOpen": "open")",
         "Door: DoorOpen does not move: Touch1 has no Animation component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same object names, so the previous world has to go before the next
        // is built.
        rt.clear();
        resetUnsetWarnings();
        world(std::string(
                  R"({"name": "Door", "components": [{"type": "DoorOpen", "openSound": "creak",
                "DoorOFFpicap": {"ref": "Touch1"}, )") +
              c.fields + R"(}]},
            {"name": "Leaf", "components": [{"type": "Animation"}, {"type": "AudioSource"}]},
            {"name": "Touch1", "components": [{"type": "BoxCollider"}]})");
        rt.tick();
        // Capture begins after the first tick, so the list holds just what the tap causes, and
        // that must be exactly one warning.
        LogCapture log;
        object("Door")->SendMessage("opendoor");
        rt.runFor(2);
        EXPECT_EQ(log.texts(LogLevel::Warning), Strings{c.says});
        EXPECT_TRUE(component<DoorOpen>("Door")->dclosed);
        EXPECT_TRUE(tappable("Touch1"));
        // openSound is set in every case, so silence means the door gave up before playing it.
        EXPECT_TRUE(sounds.played.empty());
    }
}

TEST_F(DoorsTest, ATouchObjectWithoutAColliderIsNamedWhenTheDoorStarts) {
    world(
        R"({"name": "Door", "components": [{"type": "DoorOpenToo", "DoorOFFpicap1": {"ref": "Side"},
                                              "DoorOFFpicap2": {"ref": "Other"}}]},
             {"name": "Side"}, {"name": "Other", "components": [{"type": "SphereCollider"}]})");
    // Here the capture begins before the first tick, because a missing collider is reported at the
    // start and not at a tap. Other carries a SphereCollider and is not named, so the collider
    // need not be a box.
    LogCapture log;
    rt.tick();
    EXPECT_EQ(log.texts(LogLevel::Warning),
              Strings{"Door: DoorOpenToo: Side has no collider, so it cannot be tapped"});
}

}  // namespace
