#pragma once
// The base of everything the player can interact with through the first-person controller.
// Game components derive from it and override the hooks. A Normal interactable is reached by
// aiming at its collider and using the interact control (InteractionManager); a ByTouch one
// also when the player taps its collider.
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"
#include "platform/render/Material.h"

namespace engine {

class PlayerEventHandler;

enum class InteractionType { Normal, ByTouch };

class Interactable : public Behaviour {
public:
    InteractionType interactionType = InteractionType::Normal;
    Ref<Texture> aimCrosshair;  // crosshair while aimed at; empty keeps the player's default

    // The start hook: derived classes that override Start call this first.
    void Start() override;
    // The player used the interact control on this one: true when it took the interaction.
    virtual bool TryInteract(PlayerEventHandler* player);
    // The player's side ends the current interaction (another one starts, the player dies).
    virtual void FinishInteraction() {}

    // Taps on a ByTouch interactable's collider interact with it.
    void OnPointerClick() override;

    ENGINE_REFLECT(Interactable, FIELDS(interactionType, aimCrosshair))
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::InteractionType, Normal, ByTouch)
