/*
 * Picks a stage from mainCount on a tap and runs it as a coroutine. stageBegins and stageEnds
 * bracket the two hint stages, swapping to the close-up camera and back; the solving stage begins
 * the same way but does its own ending. No flag records a running stage, so the switched-off cube
 * colliders are what hold back another tap.
 */
#include "puzzles/CubLevel.h"

#include "platform/physics/Collider.h"

using namespace engine;

namespace {
void tell(const Ref<GameObject>& target, const std::string& message) {
    if (!message.empty()) sendTo(target, message);
}
}  // namespace

void CubLevel::CubPicap() {
    // 3 means no piece, 2 one and 1 both; at another count, or with the stage's flag off, nothing
    // starts.
    if (mainCount == 3 && mainCount3) StartCoroutine(noPiece());
    if (mainCount == 2 && mainCount2) StartCoroutine(onePiece());
    if (mainCount == 1 && mainCount1) StartCoroutine(solved());
}

void CubLevel::closeUp(bool on) {
    setActive(CameraOBJ, on);
    setColliderEnabled(Pause, !on);
    engine::setEnabled(Camera1, !on);
    engine::setEnabled(Camera2, !on);
}

void CubLevel::cubeTaps(bool on) {
    setColliderEnabled(PicapCub, on);
    setColliderEnabled(Povorot, on);
}

void CubLevel::stageBegins() {
    cubeTaps(false);
    tell(Target, TargetMessage);
    closeUp(true);
}

void CubLevel::hintShown() {
    show(KeyInfo);
    playClip(TextAnimationRoot, TextOpen);
    show(TextLebel1);
}

// The hint goes, the player's view and the cube's taps come back.
void CubLevel::stageEnds() {
    hide(TextLebel1);
    playClip(TextAnimationRoot, TextClose);
    tell(Target1, TargetMessage1);
    closeUp(false);
    hide(KeyInfo);
    cubeTaps(true);
}

Co CubLevel::noPiece() {
    stageBegins();
    hintShown();
    co_await wait(kHint);
    stageEnds();
    show(KeyNotFind);
}

Co CubLevel::onePiece() {
    show(KeyNotFind);
    stageBegins();
    hintShown();
    co_await wait(1);
    show(Cub1VS);
    co_await wait(kHint);
    stageEnds();
}

Co CubLevel::solved() {
    hide(KeyNotFind);
    hide(KeyFind);
    stageBegins();
    co_await wait(1);
    show(Cub1VS);
    co_await wait(1);
    show(Cub2VS);
    co_await wait(2);
    hide(CameraOBJ);
    hide(PazzlePolomal);
    show(PazzleWin);
    // stageEnds is not used here, since it would turn PicapCub back on.
    tell(Target1, TargetMessage1);
    closeUp(false);
    setColliderEnabled(Povorot, true);  // the solved cube can only be turned
}
