/*
 * Runs the event for one matching entry only, since used_ is set before Invoke and turns later
 * entries away.
 */
#include "flow/OneShotTrigger.h"

#include "platform/physics/Collider.h"

using namespace engine;

void OneShotTrigger::OnTriggerEnter(Collider* other) {
    if (used_ || !other || !other->CompareTag(playerTag)) return;
    used_ = true;
    onEnter.Invoke();
    Destroy(gameObject());
}
