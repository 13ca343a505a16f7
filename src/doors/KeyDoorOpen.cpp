#include "doors/KeyDoorOpen.h"

using namespace engine;

void KeyDoorOpen::Start() {
    mainCount = 1;
}

void KeyDoorOpen::doorkey() {
    if (dclosed)
        opendoor();
    else
        Close();
}

// `dclosed` stays as it is, so a further tap plays the opening again.
void KeyDoorOpen::opendoor() {
    if (!KeyDoorCounter::haveKey()) {
        refuse();
        return;
    }
    hide(KeyGUION);
    playOnce(SaundObjectPlay, SaundPlay, volume);
    playClip(ObjectRootAnimation, AnimationPlay);
    hide(DoorClose);
}

void KeyDoorOpen::Close() {
    refuse();
    dclosed = true;
}

void KeyDoorOpen::refuse() {
    show(KeyGUIOFF);
    playOnce(SaundObjectPlay, SaundPlayClose, volume);
}
