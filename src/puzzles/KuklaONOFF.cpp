/*
 * Runs two timed swaps in sequence, the second 1.5 seconds after the start.
 */
#include "puzzles/KuklaONOFF.h"

using namespace engine;

Co KuklaONOFF::Kukla() {
    co_await wait(kDollSwaps);
    hide(Kukla1);
    show(Kukla2);
    co_await wait(kLampOut);
    hide(LampaON);
    show(LampaOFF);
}
