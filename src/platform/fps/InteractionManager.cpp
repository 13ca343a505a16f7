/*
 * Finds what the player aims at and sends both the interact button and taps through the player's
 * Interact activity. Starting that activity calls back into handleInteract, which picks the
 * target, finishes a different current interaction, hands over to the target and stops the
 * activity. Start has to find the PlayerEventHandler first; until then Update does nothing and
 * both ways of interacting return false.
 */
#include "platform/fps/InteractionManager.h"

#include "platform/fps/Interactable.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace engine {

void InteractionManager::Start() {
    player_ = GetComponent<PlayerEventHandler>();
    if (!player_) {
        Log::warning(gameObject()->path() +
                     ": InteractionManager needs a PlayerEventHandler on the same object");
        return;
    }
    // The callback captures this, so the id is kept for OnDestroy to remove it before the object
    // goes.
    subscription_.v = player_->Interact.onStart.v.add([this] { handleInteract(); });
}

void InteractionManager::OnDestroy() {
    if (PlayerEventHandler* p = player_.get()) p->Interact.onStart.v.remove(subscription_.v);
}

Interactable* InteractionManager::aimed() const {
    const PlayerEventHandler* p = player_.get();
    const PlayerCamera* cam = p ? p->playerCamera() : nullptr;
    const Transform* eye = cam ? cam->transform() : transform();
    RaycastHit hit;
    if (!Physics::Raycast(eye->position(), eye->forward(), hit, interactDistance, interactMask,
                          QueryTriggerInteraction::Ignore))
        return nullptr;
    GameObject* go = hit.gameObject();
    if (!go || go->transform()->IsChildOf(transform())) return nullptr;  // the player's own parts
    // Searches upwards, so a collider on a child part counts for the interactable above it.
    Interactable* i = go->GetComponentInParent<Interactable>();
    return i && i->isActiveAndEnabled() ? i : nullptr;
}

bool InteractionManager::TryInteract() {
    PlayerEventHandler* p = player_.get();
    return p && p->Interact.TryStart();
}

bool InteractionManager::InteractWith(Interactable* target) {
    PlayerEventHandler* p = player_.get();
    if (!p || !target) return false;
    // handleInteract reads this while TryStart runs. It is cleared even after a refused start;
    // otherwise the next button press would go to the old tap target.
    pending_ = target;
    bool started = p->Interact.TryStart();
    pending_.reset();
    return started;
}

namespace {
// An interactable that took the controls away (a held item) keeps the interaction and the
// crosshair until it gives them back.
bool heldByInteractable(const PlayerEventHandler& p) {
    const PlayerInput* in = p.input();
    return p.currentInteractable() && in && !in->allowGameplayInput;
}
}  // namespace

// The Interact activity began: the tapped target, else the interactable that holds the
// player, else what the crosshair is on.
void InteractionManager::handleInteract() {
    PlayerEventHandler* p = player_.get();
    Interactable* current = p->currentInteractable();
    Interactable* target = dynamic_cast<Interactable*>(pending_.get());
    if (!target) target = heldByInteractable(*p) ? current : aimed();
    // Comes before the new TryInteract, which by default overwrites the current interactable.
    // Using the same one again does not finish it.
    if (target && current && current != target) current->FinishInteraction();
    if (target && target->isActiveAndEnabled()) target->TryInteract(p);
    p->Interact.TryStop();
}

void InteractionManager::Update() {
    PlayerEventHandler* p = player_.get();
    if (!p) return;
    Interactable* aimedNow = aimed();
    updateCrosshair(aimedNow);
    // An open panel has the player's hands.
    if (!interactButton.empty() && Input::GetButtonDown(interactButton) && !Input::panelOpen())
        TryInteract();
}

void InteractionManager::updateCrosshair(Interactable* aimedNow) {
    // Called at game time 10 s, SetCrosshairTimeOut(0.5) leaves the crosshair alone until 10.5 s.
    if (Time::time < crosshairTimeOut) return;
    crosshairTimeOut = 0;
    PlayerEventHandler* p = player_.get();
    if (heldByInteractable(*p)) return;
    if (aimedNow && aimedNow->aimCrosshair)
        p->SetCrosshair(aimedNow->aimCrosshair.get());
    else
        p->ResetCrosshair();
}

}  // namespace engine
