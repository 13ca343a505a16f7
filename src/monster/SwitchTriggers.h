#pragma once
// Trigger volumes that switch objects when something of one tag enters: `objectsToSet` are
// switched to `active`, `objectsToDelete` destroyed, and with `selfDestroy` the volume goes too
// (otherwise it acts again on every entry).
//
// | member          | tag        |
// |-----------------|------------|
// | `TriggerMonstr` | "Monstr"   |
// | `TriggerPlayer` | "Player"   |
#include <vector>

#include "platform/core/Engine.h"

class SwitchTrigger : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToSet;
    std::vector<engine::Ref<engine::GameObject>> objectsToDelete;
    bool active = true;  // what objectsToSet are switched to
    bool selfDestroy = true;

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(SwitchTrigger, FIELDS(objectsToSet, objectsToDelete, active, selfDestroy))

protected:
    explicit SwitchTrigger(const char* tag) : tag_(tag) {}
    SwitchTrigger(const SwitchTrigger&) = default;

private:
    const char* tag_;
};

// clang-format off
class TriggerMonstr : public SwitchTrigger { public: TriggerMonstr() : SwitchTrigger("Monstr") {} ENGINE_REFLECT(TriggerMonstr, BASE(SwitchTrigger)) };
class TriggerPlayer : public SwitchTrigger { public: TriggerPlayer() : SwitchTrigger("Player") {} ENGINE_REFLECT(TriggerPlayer, BASE(SwitchTrigger)) };
// clang-format on
