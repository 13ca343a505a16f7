/*
 * Hides one object and shows its counterpart, for two pairs in turn, from a single timed
 * coroutine.
 */
#include "puzzles/LampL5.h"

using namespace engine;

Co LampL5::goOut() {
    co_await wait(kFirstOut);
    hide(L1ON);
    show(L1OFF);
    co_await wait(kSecondOut);
    hide(L2ON);
    show(L2OFF);
}
