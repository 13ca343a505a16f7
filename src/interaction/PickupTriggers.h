#pragma once
// Trigger volumes that react to a carried item: when a collider with the member's tag enters,
// they set their objects active or inactive and, if asked, destroy their own object. Colliders
// with other tags are ignored; one that is not destroyed reacts every time.
#include <vector>

#include "platform/core/Engine.h"

class ItemTrigger : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToSet;
    bool active = true;  // what objectsToSet become
    bool selfDestroy = true;

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(ItemTrigger, FIELDS(objectsToSet, active, selfDestroy))

protected:
    explicit ItemTrigger(const char* tag) : tag_(tag) {}
    ItemTrigger(const ItemTrigger&) = default;
    virtual void react() {}  // what a member does besides setting its objects

private:
    const char* tag_;
};

// The key: also destroys `objectsToDelete`.
class TriggerKey : public ItemTrigger {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToDelete;
    TriggerKey() : ItemTrigger("Key") {}
    ENGINE_REFLECT(TriggerKey, BASE(ItemTrigger) FIELDS(objectsToDelete))

protected:
    void react() override;
};

// The crowbar.
class TriggerFomka : public ItemTrigger {
public:
    TriggerFomka() : ItemTrigger("Lom") {}
    ENGINE_REFLECT(TriggerFomka, BASE(ItemTrigger))
};
