/*
 * Unlocks the door's key system when a collider with the player's tag enters or GetKey is called
 * directly, then removes the key.
 */
#include "doors/KnobDoorKeys.h"

#include "doors/KnobDoor.h"
#include "platform/physics/Collider.h"

using namespace engine;

void KnobDoorKey::OnTriggerEnter(Collider* other) {
    if (other->CompareTag(PlayerTag)) GetKey();
}

void KnobDoorKey::GetKey() {
    GameObject* door = need(Door);
    if (!door) return;
    auto* lock = door->GetComponent<DoorScript>();
    if (!lock) {
        Log::warning(gameObject()->path() + ": " + type().name + " opens a DoorScript, and " +
                     door->path() + " has none; the key stays");
        return;
    }
    // The early returns above leave the key in place, so it can be tried again.
    lock->keySystem.isUnlock = true;
    Destroy(gameObject());
}
