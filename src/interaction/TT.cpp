/*
 * Swaps two objects once; the flag, set first, turns away later entries even if the object is
 * reactivated.
 */
#include "interaction/TT.h"

#include "platform/physics/Collider.h"

using namespace engine;

void TT::OnTriggerEnter(Collider* other) {
    if (triggerEnter || !other || !other->CompareTag("Player")) return;
    triggerEnter = true;
    show(onl);
    hide(offl);
    gameObject()->SetActive(false);
}
