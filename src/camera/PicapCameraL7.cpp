/*
 * Sets the stored flag to 1, then switches three scene objects accordingly.
 */
#include "camera/PicapCameraL7.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void PicapCameraL7::Picap() {
    PlayerPrefs::SetInt(keyCameraONOFF, 1);
    hide(CameraPicapOFF);
    show(CameraPicapON);
    hide(CameraOBJ);
}
