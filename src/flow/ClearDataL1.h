#pragma once
// The battery revealed 2 s after its object is switched on (the family of DelayedReveal.h).
#include "flow/DelayedReveal.h"

class ClearDataL1 : public DelayedReveal {
public:
    engine::Ref<engine::GameObject> Batt;  // the battery shown

    ClearDataL1() : DelayedReveal(2) {}
    ENGINE_REFLECT(ClearDataL1, BASE(DelayedReveal), FIELDS(Batt))

protected:
    void reveal() override { show(Batt); }
};
