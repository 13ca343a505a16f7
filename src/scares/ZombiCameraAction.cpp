/*
 * Runs the cut as one coroutine: the steps after the wait undo those before it, except that
 * TargetM and SaundM are not hidden again.
 */
#include "scares/ZombiCameraAction.h"

using namespace engine;

Co ZombiCameraAction::intro() {
    show(TargetM);
    hide(Pause);
    playerCameras(false);
    show(CameraZombi);
    show(SaundM);
    co_await wait(2.3);
    hide(CameraZombi);
    show(Pause);
    playerCameras(true);
    show(TargetM2);
}

void ZombiCameraAction::playerCameras(bool on) {
    for (auto* camera : {&Camera1, &Camera2, &Camera3}) engine::setEnabled(*camera, on);
}
