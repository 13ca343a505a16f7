/*
 * Remembers what entered the volume, then dissolves its material from Update. At the end the
 * target loses its collider and this object is destroyed.
 */
#include "scares/DissolveOnCollision.h"

#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kBurntAway = -0.1f;  // the power at which the touched object is removed
}

void DissolveOnCollision::OnTriggerEnter(Collider* other) {
    if (checkForTag && !other->CompareTag(objectTag)) return;
    collided = true;
    collidedObject = other->transform();
    // Without the tag check the volume stays active, so a later entry becomes the new target and
    // sliceAmount carries on from where it was.
    if (!checkForTag) return;
    if (auto* own = GetComponent<Renderer>()) own->setEnabled(false);
    // Losing its tag keeps the target from matching another volume that looks for the same one.
    other->gameObject()->setTag("Untagged");
    if (auto* own = GetComponent<Collider>()) own->setEnabled(false);
}

void DissolveOnCollision::Update() {
    if (!collided) return;
    Transform* target = collidedObject.get();
    auto* renderer = target ? target->gameObject()->GetComponent<Renderer>() : nullptr;
    Material* m = renderer ? renderer->material() : nullptr;
    if (!m) {
        if (target) scares::warnMissing(*this, *target->gameObject(), "Renderer");
        return;
    }
    // This runs every frame, so the offset must not be random: the pattern would jump each time.
    scares::beginDissolve(*m, *this, false);
    dissolve = true;
    if (scares::stepDissolve(*m, sliceAmount, dissolveSpeed) >= kBurntAway) return;
    if (auto* c = target->gameObject()->GetComponent<Collider>()) c->setEnabled(false);
    Destroy(gameObject());
}
