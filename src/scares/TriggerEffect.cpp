/*
 * Entries and exits by the player both go through inside, which sets the flag, the blur and the
 * heartbeat object to the same state.
 */
#include "scares/TriggerEffect.h"

#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "scares/ScareSteps.h"

using namespace engine;

void TriggerEffect::OnTriggerEnter(Collider* other) {
    if (other->CompareTag("Player")) inside(true);
}

void TriggerEffect::OnTriggerExit(Collider* other) {
    if (other->CompareTag("Player")) inside(false);
}

void TriggerEffect::inside(bool on) {
    triggerEnter = on;
    scares::setPart<BlurEffect>(*this, PlayerCamera, on);
    setActive(Serdce, on);
}
