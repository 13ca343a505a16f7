/*
 * Runs each goal's switches in a single call, with no waits and no stored state, so a second call
 * repeats the same steps.
 */
#include "story/GoalCompanions.h"

using namespace engine;

void LeWin2::Picap() {
    hide(DoorCol);
    show(Freez);
    show(CameraStop);
    setCameraEnabled(PlayerCamera, false);
    show(Intro);
    // Comes last, after the view is frozen, because switching the object on can start the level's
    // completion.
    show(LevelWin);
}

void QestWin00::Picap() {
    hide(DoorOFFpicap);
    // The check covers only the sound; the steps below run with or without the root.
    if (GameObject* root = need(DoorAnimationRoot))
        setClipAndPlayOnce(audioSourceOn(root), openSound, openvolum);
    playClip(DoorAnimationRoot, DoorOpen);
    hide(BlockOgon);
    hide(TriggerQest);
}

void Police00::picap() {
    hide(CubTouch);
    swapObjects(Police01, Police02);
}

void LevelWinIIDoor::DoorWin() {
    hide(DoorClose);
    setClipAndPlayOnce(ElisSaund1, ElisSound);
}
