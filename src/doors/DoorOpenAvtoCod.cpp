/*
 * Turns off the panel's collider and swaps the blocks for the touch object, all without waiting.
 */
#include "doors/DoorOpenAvtoCod.h"

#include "platform/physics/Collider.h"

using namespace engine;

void DoorOpenAvtoCod::CODEON() {
    setColliderEnabled(PanelCode, false);
    show(OpenCODE);
    show(DoorOFFpicap);
    hide(BlockCode1);
    hide(BlockCode2);
}
