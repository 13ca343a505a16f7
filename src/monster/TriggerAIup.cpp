/*
 * Both the template and the place are checked before anything changes, so if either is missing
 * AIdell stays as it was.
 */
#include "monster/TriggerAIup.h"

#include "platform/physics/Collider.h"

using namespace engine;

void TriggerAIup::OnTriggerEnter(Collider* other) {
    if (triggerEnter || !other || !other->CompareTag("Player")) return;
    GameObject* monster = need(AIup);
    Transform* at = need(PlayerS);
    if (!monster || !at) return;
    Instantiate(monster, at->position(), Quaternion::identity);
    hide(AIdell);
}
