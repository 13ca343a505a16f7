#include "story/KeyLewelWin03.h"

#include "puzzles/AnimatedToggle.h"

using namespace engine;

void KeyLewelWin03::RubilnikFind() {
    if (dclosed) {
        show(SMSRubilnikOFF);
        swapObjects(MenuVopros, MenuRubilnik);
        show(SMS);
        hide(RubilnikCubeOFF);
    }
    dclosed = false;
}

void KeyLewelWin03::PicapRub() {
    dclosed = false;
    swapObjects(SMSRubilnikOFF, SMSRubilnikON);
    hide(PicapRubilnik);
    hide(RubilnikCubeOFF);
    show(RubilnikWin);
    show(MonstrPila);
}

void KeyLewelWin03::opendoor() {
    if (opening_) return;
    if (sclosed)
        StartCoroutine(Open());
    else
        Close();
}

void KeyLewelWin03::Close() {
    sclosed = false;
}

Co KeyLewelWin03::Open() {
    opening_ = true;
    show(RubilnikObject);
    show(SaunRubilnik);
    for (const Ref<GameObject>* o : {&RubilnikWin, &SMSRubilnikON, &DoorDop, &DoorDop2}) hide(*o);
    co_await wait(kBeforeDoor);
    co_await moveToggle({DoorAnimationRoot, DoorOFFpicap, DoorOpen, openSound, openvolum});
    sclosed = false;
    opening_ = false;
    show(SaundL);
    show(OpenDoorTrigger2);
}
