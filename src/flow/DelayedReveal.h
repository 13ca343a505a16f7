#pragma once
// The delayed reveals of the death, pause and end screens: when its object is switched on, a
// member waits and then shows its objects in order. Each member states only what differs:
//
// | member        | wait  | shown, in order      |
// |---------------|-------|----------------------|
// | `PauseDeadL`  | 2.6 s | `Nadpis`, `Touch`    |
// | `LL10Pause`   | 20 s  | `Touch`              |
// | `ClearDataL1` | 2 s   | `Batt`               |
#include "platform/core/Engine.h"

class DelayedReveal : public engine::Behaviour {
public:
    void Start() override;

    ENGINE_REFLECT(DelayedReveal)

protected:
    explicit DelayedReveal(float wait) : wait_(wait) {}
    DelayedReveal(const DelayedReveal&) = default;
    virtual void reveal() = 0;

private:
    engine::Co Run();
    float wait_;  // [s] scaled
};
