/*
 * One coroutine serves both level events; only the blocker's visibility differs.
 */
#include "doors/DoorOpenAvtomativa.h"

using namespace engine;

Co DoorOpenAvtomativa::block(bool showBlocker) {
    co_await wait(kBeforeBlock);
    setActive(DoorCloseOBJ, showBlocker);
    auto_ = false;
    StartCoroutine(Close());
}
