/*
 * Acts only on the subclass's tag: switches objects first, then destroys the listed ones, passing
 * over empty entries, and itself last.
 */
#include "monster/SwitchTriggers.h"

#include "platform/physics/Collider.h"

using namespace engine;

void SwitchTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(tag_)) return;
    for (const Ref<GameObject>& o : objectsToSet) setActive(o, active);
    for (const Ref<GameObject>& o : objectsToDelete)
        if (GameObject* go = need(o)) Destroy(go);
    if (selfDestroy) Destroy(gameObject());
}
