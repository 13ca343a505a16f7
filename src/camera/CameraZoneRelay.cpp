/*
 * Forwards a trigger callback's collider to the given event only when its tag matches.
 */
#include "camera/CameraZoneRelay.h"

#include "platform/physics/Collider.h"

using namespace engine;

namespace Utility {

void CameraZoneRelay::relay(const LevelEvent& event, Collider* other) {
    if (other && other->gameObject()->CompareTag(tag_)) event.Invoke(OpArg(other));
}

}  // namespace Utility
