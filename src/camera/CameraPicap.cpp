/*
 * Switches five objects in one call: two shown, three hidden.
 */
#include "camera/CameraPicap.h"

using namespace engine;

void CameraPicap::Picap() {
    hide(DoorWin);
    show(CameraBatt);
    show(CameraCnopca);
    hide(CameraPoisk);
    hide(CameraPicap_);
}
