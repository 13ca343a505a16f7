/*
 * Runs one coroutine from Start that dims the screen, waits, then clears it.
 */
#include "scares/AmnesiaESY.h"

#include "flow/FadeInOut.h"

using namespace engine;

void AmnesiaESY::Start() {
    StartCoroutine(Blackout());
}

Co AmnesiaESY::Blackout() {
    FadeInOut::fadeOut(0.9f);
    co_await wait(1);
    FadeInOut::fadeIn(0.5f);
}
