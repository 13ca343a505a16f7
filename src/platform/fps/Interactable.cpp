/*
 * Gives interactables their default behaviour: being used makes one the player's current
 * interactable, and a tap goes through the player's InteractionManager, so it must pass the same
 * start condition as the interact control.
 */
#include "platform/fps/Interactable.h"

#include "platform/fps/InteractionManager.h"
#include "platform/fps/PlayerEventHandler.h"

namespace engine {

void Interactable::Start() {}

bool Interactable::TryInteract(PlayerEventHandler* player) {
    if (!player) return false;
    player->SetCurrentInteractable(this);
    return true;
}

void Interactable::OnPointerClick() {
    if (interactionType != InteractionType::ByTouch || !isActiveAndEnabled()) return;
    PlayerEventHandler* player = PlayerEventHandler::find();
    InteractionManager* manager = player ? player->interactionManager() : nullptr;
    if (manager) manager->InteractWith(this);
}

}  // namespace engine
