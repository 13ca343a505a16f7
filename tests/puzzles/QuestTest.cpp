// The key quest: its message shows only the first time, and the way behind is blocked only once
// the animation has played.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "puzzles/PuzzleTest.h"
#include "puzzles/QestKeyLevel1.h"

using namespace engine;
using namespace puzzletest;

namespace {

// Starts the quest coroutine against a small scene and checks which objects it switches on and
// when. SetUp builds the scene and keeps the quest component, on() reads an object's active flag
// and the base fixture records sounds. The single test runs the coroutine twice on one component,
// so the second run depends on what the first left behind.
class KeyQuest : public PuzzleTest {
protected:
    void SetUp() override {
        loadScene(
            R"({"name": "Root", "components": [{"type": "Animation", "playAutomatically": false}]},
          {"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false}]},
          {"name": "DoorBlock"}, {"name": "DoorBlock2", "active": false, "components": [{"type": "BoxCollider"}]},
          {"name": "KeyInfo", "active": false}, {"name": "QestMenu", "active": false},
          {"name": "QestSMS", "active": false},
          {"name": "Quest", "components": [{"type": "QestKeyLevel1", "ObjectRootAnimation2": {"ref": "Root"},
            "DoorBlock": {"ref": "DoorBlock"}, "DoorBlock2": {"ref": "DoorBlock2"}, "KeyInfo": {"ref": "KeyInfo"},
            "QestMenu": {"ref": "QestMenu"}, "QestSMS": {"ref": "QestSMS"},
            "SaundObjectPlay2": {"ref": "Speaker", "component": "AudioSource"}, "SaundPlay2": "open",
            "AnimationPlay2": "Open", "volume": 0.5}]})");
        rt.tick();
        quest = any("Quest")->GetComponent<QestKeyLevel1>();
    }
    bool on(const char* name) { return any(name)->activeSelf(); }
    QestKeyLevel1* quest = nullptr;
};

TEST_F(KeyQuest, TheMessageShowsOnceAndTheWayBehindCloseOnlyAfterTheAnimation) {
    quest->StartCoroutine(quest->Avto());
    // No frame has run since StartCoroutine, so these checks cover the part the coroutine performs
    // at once.
    EXPECT_TRUE(on("QestSMS"));
    EXPECT_FALSE(on("DoorBlock"));
    EXPECT_TRUE(on("KeyInfo") && on("QestMenu"));
    EXPECT_EQ(sounds.count("open"), 1);
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.5f);
    // The Open clip lasts 0.5 s: 27 frames stop short of its end, and 6 more pass it at 0.55 s.
    seconds(0.45);
    EXPECT_FALSE(on("DoorBlock2"));
    seconds(0.1);
    EXPECT_TRUE(on("DoorBlock2"));
    EXPECT_TRUE(any("DoorBlock2")->GetComponent<BoxCollider>()->enabled());

    // Switched off by hand, so the last check can tell a second showing from the first one.
    any("QestSMS")->SetActive(false);  // read and closed
    quest->SMS();
    quest->StartCoroutine(quest->Avto());
    EXPECT_FALSE(on("QestSMS")) << "shown only the first time";
}

}  // namespace
