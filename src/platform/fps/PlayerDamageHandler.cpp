/*
 * Takes damage off the player's health and carries out death. Damage wraps a bare number into a
 * record for ApplyDamage, which checks it, lowers health, tells code listeners and then level
 * events, and calls die when nothing is left.
 */
#include "platform/fps/PlayerDamageHandler.h"

#include <cmath>

#include "platform/fps/Interactable.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"

namespace engine {

void PlayerDamageHandler::Damage(float amount) {
    ApplyDamage({amount, nullptr, DamageType::Unspecified});
}

void PlayerDamageHandler::ApplyDamage(const DamageInfo& damage) {
    if (!std::isfinite(damage.amount) || damage.amount <= 0) {
        Log::warning(gameObject()->path() + ": PlayerDamageHandler ignores damage " +
                     std::to_string(damage.amount) + " (it must be a positive number)");
        return;
    }
    if (dead_.v) return;
    // Stops at zero: a hit of 50 on 30 health leaves 0, not -20.
    health = std::max(0.f, health - damage.amount);
    last_.v = damage;
    hurt.raise(damage);
    onHurt.Invoke();
    if (health <= 0) die();
}

void PlayerDamageHandler::die() {
    // Set before the calls below, so damage they cause is ignored by ApplyDamage.
    dead_.v = true;
    if (PlayerInput* in = GetComponent<PlayerInput>()) {
        in->allowGameplayInput = false;
        in->allowInteraction = false;
    }
    if (PlayerCamera* cam = GetComponentInChildren<PlayerCamera>(true)) cam->allowInput = false;
    PlayerEventHandler* player = GetComponent<PlayerEventHandler>();
    if (player) {
        // Called before Dead starts, so its listeners run after the interactable was told to
        // finish.
        if (Interactable* i = player->currentInteractable()) i->FinishInteraction();
        player->Dead.TryStart();
    }
    onDeath.Invoke();
}

}  // namespace engine
