// The fuse box, the breakers and the lamps against a fixed-step timeline: what each switches
// once its move has ended, and the fuse box's level object with the right doors open.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "puzzles/Breakers.h"
#include "puzzles/FusionBOXL4.h"
#include "puzzles/LampL5.h"
#include "puzzles/LampaConfig.h"
#include "puzzles/PuzzleTest.h"

using namespace engine;
using namespace puzzletest;

namespace {

// A moving part: a clip player with an audio source, and a tap collider beside it.
std::string part(const std::string& name) {
    // The collider sits on a child, so scenes refer to it as "F1/Tap" and so on. The text ends
    // with a comma and must be followed by another object.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Animation", "playAutomatically": false},
        {"type": "AudioSource", "playOnAwake": false}], "children": [{"name": "Tap",
        "components": [{"type": "BoxCollider"}]}]}, )";
}
std::string marks(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names)
        out += std::string(R"({"name": ")") + n + R"(", "active": false}, )";
    return out;
}

class Electric : public PuzzleTest {
protected:
    bool on(const char* name) { return any(name)->activeSelf(); }
    // Reads the collider of the part's Tap child; the part must come from part(), or there is no
    // such child to look into.
    bool tappable(const char* root) {
        return any(root)
            ->transform()
            ->Find("Tap")
            ->gameObject()
            ->GetComponent<BoxCollider>()
            ->enabled();
    }
};

class FuseBox : public Electric {
protected:
    void SetUp() override {
        loadScene(part("F1") + part("F2") + part("F3") +
                  marks({"DoorClose1", "DoorClose2", "DoorCloseDv1", "AIStart"}) + R"(
          {"name": "Box", "components": [{"type": "FusionBOXL4",
            "F1AnimationRoot": {"ref": "F1"}, "F2AnimationRoot": {"ref": "F2"}, "F3AnimationRoot": {"ref": "F3"},
            "DoorOFFpicap1": {"ref": "F1/Tap"}, "DoorOFFpicap2": {"ref": "F2/Tap"}, "DoorOFFpicap3": {"ref": "F3/Tap"},
            "F1Open": "Open", "F1Close": "Close", "openSound": "door_open", "closeSound": "door_close",
            "openvolum": 0.8, "DoorClose1": {"ref": "DoorClose1"}, "DoorClose2": {"ref": "DoorClose2"},
            "DoorCloseDv1": {"ref": "DoorCloseDv1"}, "AIStart": {"ref": "AIStart"}}]})");
        rt.tick();
        box = GameObject::Find("Box")->GetComponent<FusionBOXL4>();
    }
    // Numbers other than 1 to 3 do nothing.
    void tap(int door) {
        if (door == 1) box->opendoor1();
        if (door == 2) box->opendoor2();
        if (door == 3) box->opendoor3();
    }
    FusionBOXL4* box = nullptr;
};

TEST_F(FuseBox, DoorsOneAndThreeOpenInEitherOrderStartTheLevelObjectOnceTheSecondHasOpened) {
    for (auto order : {std::pair{1, 3}, std::pair{3, 1}}) {
        SCOPED_TRACE(order.first);
        // Setting the flags makes both doors count as closed without running a closing move, so
        // the second order starts with two openings again. The level object has to be hidden too,
        // as nothing in the box's tested behaviour turns it off.
        box->dclosed1 = box->dclosed3 = true;
        hide(box->AIStart);
        tap(order.first);
        seconds(0.6);
        EXPECT_FALSE(on("AIStart")) << "one door open";
        EXPECT_TRUE(on("DoorCloseDv1"));
        tap(order.second);
        // A door takes half a second: at 0.45 s the second one is still on its way, at 0.55 s it
        // is open and the level object is on.
        seconds(0.45);
        EXPECT_FALSE(on("AIStart")) << "the second is still moving";
        seconds(0.1);
        EXPECT_TRUE(on("AIStart"));
        EXPECT_FALSE(on("DoorClose1"));
        EXPECT_FALSE(on("DoorClose2"));
    }
    // Two orders with two openings each; resetting the flags made no sound.
    EXPECT_EQ(sounds.count("door_open"), 4);
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.8f);
}

TEST_F(FuseBox, DoorTwoOpeningOrClosingShutsDoorOneAndThenDoorThreeHalfASecondLater) {
    // Door 2 keeps its state between the passes, so the same tap opens it in the first and closes
    // it in the second. Doors 1 and 3 end each pass closed, which lets the next one open them
    // again.
    for (const char* move : {"opening", "closing"}) {
        SCOPED_TRACE(move);
        tap(1);
        tap(3);
        seconds(0.6);
        ASSERT_FALSE(box->dclosed1 || box->dclosed3);
        tap(2);
        EXPECT_FALSE(tappable("F2")) << "no second tap while it moves";
        // The moves run one after another, half a second each: door 2 until 0.5 s, door 1 until
        // 1.0 s and door 3 until 1.5 s. The checks at 0.55, 1.05 and 1.55 s each fall just after
        // one has ended.
        seconds(0.55);
        EXPECT_EQ(box->dclosed2, std::string(move) == "closing");
        EXPECT_TRUE(tappable("F2"));
        EXPECT_TRUE(on("DoorClose1"));
        EXPECT_TRUE(on("DoorClose2"));
        EXPECT_FALSE(on("DoorCloseDv1"));
        seconds(0.5);  // door 1 has closed, door 3 is on its way
        EXPECT_TRUE(box->dclosed1);
        EXPECT_FALSE(box->dclosed3);
        seconds(0.5);
        EXPECT_TRUE(box->dclosed3);
        EXPECT_TRUE(tappable("F1"));
        EXPECT_TRUE(tappable("F3"));
    }
}

TEST_F(FuseBox, OneOfTheRightDoorsWithDoorTwoNeverStartsIt) {
    tap(2);
    tap(3);
    // Long enough for both moves to end, so the level object is off because door 1 is shut, not
    // because a door is still moving.
    seconds(0.6);
    EXPECT_FALSE(on("AIStart"));
    EXPECT_TRUE(box->dclosed1);
}

TEST_F(Electric, BreakersSwitchTheirObjectsOnlyOnceTheLeverHasMoved) {
    struct Case {
        const char* type;
        const char* extraFields;
        std::vector<const char*> onWhenOpen, offWhenOpen;
    };
    // Each row lists what is on with the lever open; closing it must turn both lists round. The
    // second type also switches M1 and M2, which need extra fields.
    const Case cases[] = {
        {"RubilnikLevel-3", "", {"T1"}, {"T2"}},
        {"RubilnikTokONOFF",
         R"(, "Molniya1": {"ref": "M1"}, "Molniya2": {"ref": "M2"})",
         {"T1", "T2"},
         {"M1", "M2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // An empty list means that the scene loaded without complaints; the extra fields of the
        // row are pasted in after the shared ones.
        ASSERT_EQ(load(c.type, R"({"objects": [)" + part("Lever") + R"(
            {"name": "T1"}, {"name": "T2", "active": false}, {"name": "M1"}, {"name": "M2"},
            {"name": "Breaker", "components": [{"type": ")" +
                                   std::string(c.type) + R"(",
              "DoorAnimationRoot": {"ref": "Lever"}, "DoorOFFpicap": {"ref": "Lever/Tap"},
              "DoorOpen": "Open", "DoorClose": "Close", "openSound": "door_open", "closeSound": "door_close",
              "OpenDoorTrigger1": {"ref": "T1"}, "OpenDoorTrigger2": {"ref": "T2"})" +
                                   c.extraFields + "}]}]}"),
                  Strings{});
        rt.tick();
        auto* breaker = any("Breaker")->GetComponent<Breaker>();
        // T1 off and T2 on is what the first type leaves when closed, so opening it has to change
        // both.
        any("T1")->SetActive(false);
        any("T2")->SetActive(true);
        breaker->opendoor();
        EXPECT_FALSE(tappable("Lever"));
        // The flag and the objects change only when the half-second move ends, so 0.45 s still
        // shows the closed state and 0.55 s the open one.
        seconds(0.45);
        EXPECT_TRUE(breaker->dclosed) << "still moving";
        seconds(0.1);
        EXPECT_FALSE(breaker->dclosed);
        EXPECT_TRUE(tappable("Lever"));
        for (const char* n : c.onWhenOpen) EXPECT_TRUE(on(n)) << n;
        for (const char* n : c.offWhenOpen) EXPECT_FALSE(on(n)) << n;
        breaker->opendoor();
        seconds(0.55);
        EXPECT_TRUE(breaker->dclosed);
        for (const char* n : c.onWhenOpen) EXPECT_FALSE(on(n)) << n;
        for (const char* n : c.offWhenOpen) EXPECT_TRUE(on(n)) << n;
        // The next row uses the same names, so the old objects have to be gone before it loads;
        // the tick completes their removal.
        for (const char* n : {"Lever", "T1", "T2", "M1", "M2", "Breaker"}) Destroy(any(n));
        rt.tick();
    }
    EXPECT_EQ(sounds.count("door_open"), 2);
    EXPECT_EQ(sounds.count("door_close"), 2);
}

TEST_F(Electric, TheLampSwitchTurnsTheLampAtOnceAndAnswersAgainAfterItsRest) {
    loadScene(part("Lamp") + R"({"name": "On", "active": false}, {"name": "Off"},
        {"name": "Switch", "components": [{"type": "LampaConfig", "LampRoot": {"ref": "Lamp"},
          "LampOFFpicap": {"ref": "Lamp/Tap"}, "openSound": "door_open", "closeSound": "door_close",
          "LampOFF": {"ref": "Off"}, "LampON": {"ref": "On"}}]})");
    rt.tick();
    auto* lamp = any("Switch")->GetComponent<LampaConfig>();
    lamp->Picap();
    EXPECT_TRUE(on("On"));
    EXPECT_FALSE(on("Off"));
    EXPECT_FALSE(tappable("Lamp"));
    // The lamp itself changes at the tap; only the flag and the tap collider wait for the rest,
    // which is over by 0.35 s.
    seconds(0.35);
    EXPECT_FALSE(lamp->lampclose);
    EXPECT_TRUE(tappable("Lamp"));
    lamp->Picap();
    seconds(0.35);
    EXPECT_TRUE(lamp->lampclose);
    EXPECT_FALSE(on("On"));
    // The sum accepts either sound for either direction; what matters is one sound for each of the
    // two taps.
    EXPECT_EQ(sounds.count("door_open") + sounds.count("door_close"), 2);
}

TEST_F(Electric, TheTwoLampsAreOutTwoSecondsAfterTheLevelStarts) {
    loadScene(marks({"L1OFF", "L2OFF"}) + R"({"name": "L1ON"}, {"name": "L2ON"},
        {"name": "Lamps", "components": [{"type": "LampL5", "L1ON": {"ref": "L1ON"},
          "L1OFF": {"ref": "L1OFF"}, "L2ON": {"ref": "L2ON"}, "L2OFF": {"ref": "L2OFF"}}]})");
    // No tick comes before this wait, so the time runs from the load. The first lamp is out by
    // 0.55 s and the second only by 2.05 s in all.
    seconds(0.55);
    EXPECT_FALSE(on("L1ON"));
    EXPECT_TRUE(on("L2ON"));
    seconds(1.5);
    EXPECT_FALSE(on("L2ON"));
    EXPECT_TRUE(on("L2OFF"));
}

}  // namespace
