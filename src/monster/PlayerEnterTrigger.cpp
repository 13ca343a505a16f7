/*
 * Filters entries by tag and raises the event on each match, keeping no state.
 */
#include "monster/PlayerEnterTrigger.h"

#include "platform/physics/Collider.h"

namespace Utility {

void PlayerEnterTrigger::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Player")) onPlayerEnter.Invoke();
}

}  // namespace Utility
