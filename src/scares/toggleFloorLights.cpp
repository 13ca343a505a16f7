/*
 * Shows one floor's object and hides another's on each entry by the player.
 */
#include "scares/toggleFloorLights.h"

#include "platform/physics/Collider.h"

using namespace engine;

void toggleFloorLights::OnTriggerEnter(Collider* other) {
    if (!other->CompareTag("Player")) return;
    show(floorToActivate);
    hide(floorToDeactivate);
}
