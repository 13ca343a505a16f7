/*
 * Passes trigger entries by colliders with the player's tag to the entered override of each
 * trigger kind, which shows, hides, moves or plays something. Triggers meant to fire once latch a
 * flag, destroy their own object through goneIf, or do both.
 */
#include "scares/SceneTriggers.h"

#include <utility>

#include "platform/physics/Collider.h"
#include "scares/ScareSteps.h"

using namespace engine;

void ScareTrigger::OnTriggerEnter(Collider* other) {
    if (other->CompareTag("Player")) entered(*other);
}

void ScareTrigger::goneIf(bool on) {
    if (on) Destroy(gameObject());
}

void Trigger2OnOff::entered(Collider&) {
    // The object lives on until the end of the frame, so the flag stops a second entry before
    // then.
    if (std::exchange(triggerEnter, true)) return;
    show(onl);
    show(onl1);
    hide(offl);
    goneIf(true);
}

void TriggerAnimation::entered(Collider&) {
    if (std::exchange(isPlayed, true)) return;
    auto* player = scares::partOf<Animation>(*this, AnimationObject);
    if (!player) return;
    player->Play();
    if (AudioClip* sound = AnimationSound.get())
        AudioSource::PlayClipAtPoint(sound, player->transform()->position(), Volume);
}

void setActiveOnTriggerEnterI::entered(Collider&) {
    for (const Ref<GameObject>& object : objectsToSet) setActive(object, active);
    goneIf(selfDestroy);
}

void setParentOnTriggerEnter::entered(Collider&) {
    if (GameObject* child = need(parentObject)) {
        GameObject* parent = parentTo.get();
        child->transform()->SetParent(parent ? parent->transform() : nullptr);
    }
    goneIf(selfDestroy);
}

void TriggerMolniya::entered(Collider&) {
    setActive(onl, dclosed);
    setActive(offl, !dclosed);
    dclosed = !dclosed;
}

void Teleport::entered(Collider& player) {
    if (teleported) return;
    Teleport* other = need(target);
    if (!other) return;
    // Both ends are marked before the move, since arriving inside the other volume would otherwise
    // send the player straight back.
    other->teleported = true;
    teleported = true;
    player.transform()->setPosition(other->transform()->position());
    playClip(SaundTeleport, TeleportSaund);
    Destroy(other->gameObject());
    goneIf(true);
}
