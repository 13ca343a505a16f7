#pragma once
// The cube puzzle: tapping the cube runs the stage for the pieces collected since the cube's
// scene started (the class-wide count the pieces lower): with none or one it shows a hint for
// a while and gives the taps back; with two it puts both in and shows the solved cube.
#include <string>

#include "interaction/CubLevelCounter.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

class CubLevel : public engine::Behaviour {
public:
    static inline int& mainCount = CubLevelCounter::mainCount;     // 3 minus the pieces taken
    bool mainCount3 = true, mainCount2 = true, mainCount1 = true;  // the stages for 0, 1, 2 pieces
    engine::Ref<engine::GameObject> Cub1, Cub2;                    // not used by the puzzle
    engine::Ref<engine::GameObject> Cub1VS, Cub2VS;                // the pieces shown in place
    engine::Ref<engine::Camera> Camera1, Camera2;       // the player's, off during a stage
    engine::Ref<engine::GameObject> CameraOBJ;          // the close-up camera, on during a stage
    engine::Ref<engine::GameObject> Pause;              // its collider is off during a stage
    engine::Ref<engine::GameObject> Povorot, PicapCub;  // the cube's tap colliders (turn, take)
    engine::Ref<engine::GameObject> KeyInfo, TextLebel1;
    engine::Ref<engine::AnimationClip> TextOpen, TextClose;
    engine::Ref<engine::GameObject> TextAnimationRoot;
    engine::Ref<engine::GameObject> PazzlePolomal, PazzleWin;  // broken and solved
    engine::Ref<engine::GameObject> KeyFind, KeyNotFind;
    engine::Ref<engine::GameObject> Target, Target1;  // told at a stage's start and end
    std::string TargetMessage, TargetMessage1;        // empty: nothing is sent

    static constexpr float kHint = 5;  // [s] the hint stays up

    void Start() override { mainCount = 3; }
    void CubPicap();

    ENGINE_REFLECT(CubLevel,
                   FIELDS(mainCount, mainCount3, mainCount2, mainCount1, Cub1, Cub2, Cub1VS, Cub2VS,
                          Camera1, Camera2, CameraOBJ, Pause, Povorot, PicapCub, KeyInfo,
                          TextLebel1, TextOpen, TextClose, TextAnimationRoot, PazzlePolomal,
                          PazzleWin, KeyFind, KeyNotFind, Target, TargetMessage, Target1,
                          TargetMessage1),
                   OPS(CubPicap))

private:
    void closeUp(bool on);
    void cubeTaps(bool on);
    void stageBegins();
    void hintShown();
    void stageEnds();
    engine::Co noPiece();
    engine::Co onePiece();
    engine::Co solved();
};
