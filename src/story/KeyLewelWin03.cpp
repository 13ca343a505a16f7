/*
 * Moves the breaker quest from found to taken to door open. RubilnikFind and PicapRub both clear
 * dclosed, which limits the find messages to one showing. opendoor starts Open, held off by
 * opening_ during the opening and by sclosed after it. No step checks that an earlier one was
 * done, so the order rests on the level data.
 */
#include "story/KeyLewelWin03.h"

#include "doors/AnimatedToggle.h"
#include "platform/physics/Collider.h"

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
    // A later RubilnikFind then shows nothing, so it cannot bring back SMSRubilnikOFF, which is
    // swapped out here.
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
    // Set before the first wait: sclosed stays true until the move ends and would let another tap
    // start a second Open.
    opening_ = true;
    show(RubilnikObject);
    show(SaunRubilnik);
    for (const Ref<GameObject>* o : {&RubilnikWin, &SMSRubilnikON, &DoorDop, &DoorDop2}) hide(*o);
    co_await wait(kBeforeDoor);
    // The door opens once for good: its tap collider stays off after the move.
    setColliderEnabled(DoorOFFpicap, false);
    const TogglePart door{*this, DoorAnimationRoot, sclosed};
    const ToggleMotion opening{DoorOpen, openSound, openvolum};
    AnimatedToggle::canMove(door, opening);  // warns of what is missing; the level goes on
    co_await AnimatedToggle::move(door, opening, false);
    sclosed = false;
    opening_ = false;
    show(SaundL);
    show(OpenDoorTrigger2);
}
