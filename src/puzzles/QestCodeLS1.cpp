/*
 * Clears one object, then reveals another once the sound has begun.
 */
#include "puzzles/QestCodeLS1.h"

using namespace engine;

Co QestCodeLS1::Picap() {
    hide(DoorCloseTrigger);
    setClipAndPlayOnce(openCartina, openSound);
    co_await wait(1);
    show(TargetM);
}
