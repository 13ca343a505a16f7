/*
 * Each pick-up runs its whole list of switches in one call, except KeyPicap, a coroutine that
 * holds back its last step. Nothing here guards against a repeated call.
 */
#include "interaction/KeyPickups.h"

#include "interaction/KeyDoorCounter.h"

using namespace engine;

Co KeyPicap::Picap() {
    swapFor(DoorOFF1, DoorON1);
    swapFor(DoorOFF2, DoorON2);
    // One key takes the count from 1 to 0, the only value at which haveKey() is true.
    --KeyDoorCounter::mainCount;
    swapFor(KeyGUIOFF, KeyGUION);
    show(TargetM1);
    hide(Key);
    co_await wait(1);
    // Follows one second after all the other switches.
    show(TargetM2);
}

void PicapKey::Picap() {
    swapFor(KeyOFF, KeyON);
    swapFor(DoorClose, DoorOpen);
    hide(KeyPicap);
}

void KasetaPicap::Picap() {
    swapFor(KasetaOFFNGUI, KasetaONNGUI);
    show(TVEcranON);
    show(TextVHS);
    hide(VHS);
}

void KeyLevel_3::Picap() {
    show(KeyOFF);
    show(KeyGUI);
}

void KeyLevel02::Key() {
    hide(DoorClosed1);
    hide(DoorClosed2);
    show(Monstr);
    show(DoorOpen);
    swapFor(KeyOFF, KeyON);
    hide(ObjectKey);
}

void KeyWinLevel01::Picap() {
    hide(Key);
    swapFor(KeyNGUIOFF, KeyNGUION);
    hide(QestKeyBOX);
    hide(QestKeyBOX2);
    show(BoxWin);
}
