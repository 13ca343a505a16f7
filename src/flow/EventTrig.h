#pragma once
// A show-then-remove trigger: when the object named like `Trigger` enters the volume,
// `NachObject` is shown; `TimeDestroy` seconds after it leaves, both objects are destroyed.
// With `DestroyYesNo` set the trigger does nothing at all.
#include "platform/core/Engine.h"

class EventTrig : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> NachObject;  // shown when the trigger object enters
    engine::Ref<engine::GameObject> Trigger;     // its name identifies the entering collider
    bool DestroyYesNo = false;                   // true: the component does nothing
    float TimeDestroy = 0;  // [s] scaled, after the trigger object leaves, before both go
    int count = 0;          // 1 once the trigger object has left
    float tim = 0;          // [s] counted since it left

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

    ENGINE_REFLECT(EventTrig, FIELDS(NachObject, Trigger, DestroyYesNo, TimeDestroy, count, tim))

private:
    // NachObject is set, the trigger is live and `other` is the trigger object.
    bool reactsTo(const engine::Collider* other) const;
};
