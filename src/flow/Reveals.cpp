#include "flow/Reveals.h"

using namespace engine;

void DelayedReveal::Start() {
    StartCoroutine(Run());
}

Co DelayedReveal::Run() {
    co_await wait(wait_);
    reveal();
}

void PauseDeadL::reveal() {
    show(Nadpis);
    show(Touch);
}
