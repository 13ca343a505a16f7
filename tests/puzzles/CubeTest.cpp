// The cube puzzle's stages by the class-wide count of pieces, and the count set back as the
// cube's scene starts.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "puzzles/CubLevel.h"
#include "puzzles/PuzzleTest.h"

using namespace engine;
using namespace puzzletest;

namespace {

class Cube : public PuzzleTest {
protected:
    void SetUp() override {
        // These objects all start inactive, so a stage that shows one is seen to have done it.
        // Each entry ends with a comma, because the active objects of the scene follow.
        std::string marks;
        for (const char* n : {"Cub1VS", "Cub2VS", "CameraOBJ", "KeyInfo", "TextLebel1", "PazzleWin",
                              "KeyFind", "KeyNotFind"})
            marks += std::string(R"({"name": ")") + n + R"(", "active": false}, )";
        loadScene(marks + R"(
          {"name": "PazzlePolomal"}, {"name": "Eyes", "components": [{"type": "Camera"}]},
          {"name": "Pause", "components": [{"type": "BoxCollider"}]},
          {"name": "Povorot", "components": [{"type": "BoxCollider"}]},
          {"name": "PicapCub", "components": [{"type": "BoxCollider"}]},
          {"name": "Hint", "components": [{"type": "Animation", "playAutomatically": false}]},
          {"name": "Begun", "components": [{"type": "TOther"}]},
          {"name": "Ended", "components": [{"type": "TOther"}]},
          {"name": "Cube", "components": [{"type": "CubLevel", "Cub1VS": {"ref": "Cub1VS"},
            "Cub2VS": {"ref": "Cub2VS"}, "Camera1": {"ref": "Eyes", "component": "Camera"},
            "Camera2": {"ref": "Eyes", "component": "Camera"}, "CameraOBJ": {"ref": "CameraOBJ"},
            "Pause": {"ref": "Pause"}, "Povorot": {"ref": "Povorot"}, "PicapCub": {"ref": "PicapCub"},
            "KeyInfo": {"ref": "KeyInfo"}, "TextLebel1": {"ref": "TextLebel1"}, "TextOpen": "Open",
            "TextClose": "Close", "TextAnimationRoot": {"ref": "Hint"},
            "PazzlePolomal": {"ref": "PazzlePolomal"}, "PazzleWin": {"ref": "PazzleWin"},
            "KeyFind": {"ref": "KeyFind"}, "KeyNotFind": {"ref": "KeyNotFind"},
            "Target": {"ref": "Begun"}, "TargetMessage": "Ping",
            "Target1": {"ref": "Ended"}, "TargetMessage1": "Ping"}]})");
        // The count is static and outlives scenes and tests. It is set after loading but before
        // the first tick, since the component's start in that tick is what has to overwrite it.
        CubLevel::mainCount = 1;  // a piece taken before the cube's scene: lost as it starts
        rt.tick();
        cube = any("Cube")->GetComponent<CubLevel>();
    }
    bool on(const char* name) { return any(name)->activeSelf(); }
    bool tappable(const char* name) { return any(name)->GetComponent<BoxCollider>()->enabled(); }
    // The player's view counts as back only when the camera is on, the pause button can be tapped
    // and CameraOBJ is hidden; one of these out of place makes it false.
    bool viewOn() {
        return any("Eyes")->GetComponent<Camera>()->enabled() && tappable("Pause") &&
               !on("CameraOBJ");
    }
    int pings(const char* name) { return any(name)->GetComponent<scenetest::TOther>()->pings; }

    CubLevel* cube = nullptr;
};

TEST_F(Cube, StartingSetsTheCountBackToThree) {
    EXPECT_EQ(CubLevel::mainCount, 3);
}

TEST_F(Cube, WithoutAPieceTheHintShowsForFiveSecondsAndTheCubeStaysAsItWas) {
    // The start has left the count at 3, which stands for no piece taken yet.
    cube->CubPicap();
    EXPECT_TRUE(on("KeyInfo"));
    EXPECT_TRUE(on("TextLebel1"));
    EXPECT_FALSE(viewOn());
    EXPECT_FALSE(tappable("PicapCub"));
    EXPECT_EQ(pings("Begun"), 1);
    // Checks at 4.9 s and 5.05 s bracket the five seconds. The Begun message goes out at the tap,
    // the Ended one only when the view returns.
    seconds(4.9);
    EXPECT_TRUE(on("TextLebel1"));
    seconds(0.15);
    EXPECT_FALSE(on("TextLebel1"));
    EXPECT_TRUE(viewOn());
    EXPECT_TRUE(tappable("PicapCub") && tappable("Povorot")) << "it can be tapped again";
    EXPECT_TRUE(on("KeyNotFind"));
    EXPECT_FALSE(on("Cub1VS"));
    EXPECT_TRUE(on("PazzlePolomal"));
    EXPECT_EQ(pings("Ended"), 1);
}

TEST_F(Cube, EachCountHasItsStage) {
    struct Case {
        int count;
        double lasts;  // [s] until the view is back; 0: nothing happens
        bool firstPiece, secondPiece, solved, takeTapBack;
    };
    // A count of 2 places the first piece and gives the tap back after 6 s. A count of 1 solves
    // the puzzle in 4 s and leaves PicapCub off for good. At 0 or below the call does nothing, so
    // the view never leaves.
    for (Case c : {Case{2, 6, true, false, false, true}, Case{1, 4, true, true, true, false},
                   Case{0, 0, false, false, false, true}, Case{-1, 0, false, false, false, true}}) {
        SCOPED_TRACE(c.count);
        CubLevel::mainCount = c.count;
        cube->CubPicap();
        // Checked straight after the call: a stage that lasts takes the view away at once, while
        // one of zero length leaves it alone.
        EXPECT_EQ(viewOn(), c.lasts == 0);
        seconds(c.lasts + 0.1);
        EXPECT_TRUE(viewOn());
        EXPECT_EQ(on("Cub1VS"), c.firstPiece);
        EXPECT_EQ(on("Cub2VS"), c.secondPiece);
        EXPECT_EQ(on("PazzleWin"), c.solved);
        EXPECT_EQ(on("PazzlePolomal"), !c.solved);
        EXPECT_EQ(tappable("PicapCub"), c.takeTapBack);
        EXPECT_TRUE(tappable("Povorot"));
        // The cube keeps what a stage has switched, so everything is put back by hand. Because
        // Cub1VS is hidden again, the case with count 1 also proves that its stage shows both
        // pieces by itself; PicapCub, which that case leaves off, has to be on again for the ones
        // after it.
        for (const char* n : {"Cub1VS", "Cub2VS", "PazzleWin"}) any(n)->SetActive(false);
        any("PazzlePolomal")->SetActive(true);
        setColliderEnabled(Ref<GameObject>(any("PicapCub")), true);
    }
}

}  // namespace
