#pragma once
// Fires a level-data event some seconds after being asked to. Only the level data calls it.
#include "platform/core/Engine.h"

namespace Utility {

class DelayedInvoker : public engine::Behaviour {
public:
    float delay = 0;            // [s] scaled, from Invoke to the events
    engine::LevelEvent events;  // handlers bound in the level data

    void SetDelay(float seconds);
    // Schedules DoInvoke after `delay` through the delayed call by name, so a sequence stop
    // does not cancel it.
    void Invoke_();
    void DoInvoke();

    ENGINE_REFLECT(DelayedInvoker, FIELDS(delay, events),
                   OPS(SetDelay, DoInvoke) OP_AS(Invoke_, "Invoke"))
};

}  // namespace Utility
