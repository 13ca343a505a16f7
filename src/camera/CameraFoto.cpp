/*
 * Takes the photograph once: opendoor runs Open while dclosed is set, and Open clears it, so later
 * calls go to Close.
 */
#include "camera/CameraFoto.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void CameraFoto::opendoor() {
    if (dclosed)
        Open();
    else
        Close();
}

void CameraFoto::Open() {
    playOnce(Camera, openSound);
    if (Zapiska.empty())
        Log::warning(gameObject()->path() +
                     ": CameraFoto.Zapiska names no key, so the photograph is not stored");
    else
        PlayerPrefs::SetInt(Zapiska, 1);
    show(SMS);
    show(Photo01);
    dclosed = false;
    hide(CameraOFF);
}

void CameraFoto::Close() {
    dclosed = false;
}

void CameraFoto::Protected() {
    // Leaves CameraOFF alone until dclosed is false.
    if (!dclosed) hide(CameraOFF);
}
