#pragma once
// The touch prompt revealed after a long pause of 20 s (the family of DelayedReveal.h).
#include "flow/DelayedReveal.h"

class LL10Pause : public DelayedReveal {
public:
    engine::Ref<engine::GameObject> Touch;  // the prompt to touch the screen

    LL10Pause() : DelayedReveal(20) {}
    ENGINE_REFLECT(LL10Pause, BASE(DelayedReveal), FIELDS(Touch))

protected:
    void reveal() override { show(Touch); }
};
