/*
 * Shows an object on entry and, once the trigger object has left, times the removal of both in
 * Update. The field `count` links the two: 1 runs the timer and blocks another show.
 */
#include "flow/EventTrig.h"

#include "platform/physics/Collider.h"

using namespace engine;

bool EventTrig::reactsTo(const Collider* other) const {
    if (DestroyYesNo || !NachObject || !other) return false;
    const GameObject* trigger = need(Trigger);
    return trigger && other->name() == trigger->name();
}

void EventTrig::OnTriggerEnter(Collider* other) {
    if (count == 0 && reactsTo(other)) show(NachObject);
}

void EventTrig::OnTriggerExit(Collider* other) {
    if (reactsTo(other)) count = 1;
}

void EventTrig::Update() {
    // Entering again does not stop the countdown, since only this method resets `count`.
    if (count != 1) return;
    tim += Time::deltaTime;
    if (tim <= TimeDestroy) return;
    Destroy(Trigger.get());
    Destroy(NachObject.get());
    count = 0;
    tim = 0;
}
