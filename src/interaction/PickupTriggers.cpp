/*
 * Handles one accepted entry in a fixed order: the object list first, then the subclass's react(),
 * and the trigger's own object last.
 */
#include "interaction/PickupTriggers.h"

#include "platform/physics/Collider.h"

using namespace engine;

void ItemTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(tag_)) return;
    for (auto& o : objectsToSet)
        if (o) o->SetActive(active);
    react();
    if (selfDestroy) Destroy(gameObject());
}

void TriggerKey::react() {
    for (auto& o : objectsToDelete)
        if (o) Destroy(o.get());
}
