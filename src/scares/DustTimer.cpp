/*
 * Shows the first cloud at once and the others in turn, the fifth after 12 s.
 */
#include "scares/DustTimer.h"

using namespace engine;

namespace {
constexpr float kApart = 3;  // [s]
}

void DustTimer::Start() {
    StartCoroutine(Thicken());
}

Co DustTimer::Thicken() {
    show(Dust1);
    for (auto* dust : {&Dust2, &Dust3, &Dust4, &Dust5}) {
        co_await wait(kApart);
        show(*dust);
    }
}
