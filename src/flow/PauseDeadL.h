#pragma once
// The death caption and the touch prompt, 2.6 s into the death scene (the family of
// DelayedReveal.h).
#include "flow/DelayedReveal.h"

class PauseDeadL : public DelayedReveal {
public:
    engine::Ref<engine::GameObject> Nadpis;  // the death caption
    engine::Ref<engine::GameObject> Touch;   // the prompt to touch the screen

    PauseDeadL() : DelayedReveal(2.6f) {}
    ENGINE_REFLECT(PauseDeadL, BASE(DelayedReveal), FIELDS(Nadpis, Touch))

protected:
    void reveal() override {
        show(Nadpis);
        show(Touch);
    }
};
