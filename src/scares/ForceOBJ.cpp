/*
 * Lets the player's overlap set off a single physical shove: the target gets its sound, force and
 * torque, and then this trigger's own object is destroyed, not the target.
 */
#include "scares/ForceOBJ.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scares/ScareSteps.h"

using namespace engine;

void ForceOBJ::OnTriggerStay(Collider* other) {
    if (state || !other->CompareTag("Player")) return;
    Transform* target = need(OBJPref);
    if (!target) return;
    GameObject& object = *target->gameObject();
    if (AudioClip* sound = need(OBJAction)) {
        if (auto* source = object.GetComponent<AudioSource>())
            source->PlayOneShot(sound);
        else
            scares::warnMissing(*this, object, "AudioSource");
    }
    // A target without a rigid body still uses the trigger up; a missing target returns earlier
    // and leaves it armed.
    state = true;
    if (auto* body = object.GetComponent<Rigidbody>()) {
        body->AddForce({x, y, z});
        body->AddTorque({x1, y1, z1});
    } else {
        scares::warnMissing(*this, object, "Rigidbody");
    }
    Destroy(gameObject());
}
