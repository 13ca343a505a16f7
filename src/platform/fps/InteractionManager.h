#pragma once
// Finds the interactable under the crosshair (a ray from the player's camera, a few metres)
// and, when the interact control is used, starts the player's Interact activity, which calls
// the interactable's TryInteract. It also shows the aimed interactable's crosshair, except
// while the crosshair time-out runs (an interactable that just let go keeps its own look).
#include <string>

#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class Interactable;
class PlayerEventHandler;

class InteractionManager : public Behaviour {
public:
    float interactDistance = 2.5f;            // [m] of the ray from the camera
    LayerMask interactMask{~(1u << 2)};       // layers the ray sees ("Ignore Raycast" left out)
    std::string interactButton = "Interact";  // the desktop control; see Input's button table
    // Game time [s] until which the crosshair is left as it is; 0 = not running.
    double crosshairTimeOut = 0;

    // The interactable the ray hits this frame (enabled, on an active object), or null.
    Interactable* aimed() const;
    // The interact control (on-screen buttons call it too): starts the Interact activity.
    // False when interaction is not allowed, the player is dead, or it already ran this frame.
    bool TryInteract();
    // Interacts with `target` as the player (a tap on a ByTouch interactable).
    bool InteractWith(Interactable* target);
    void SetCrosshairTimeOut(float seconds) { crosshairTimeOut = Time::time + seconds; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    ENGINE_REFLECT(InteractionManager,
                   FIELDS(interactDistance, interactMask, interactButton, crosshairTimeOut),
                   OP_AS(TryInteract, "Interact"), OPS(SetCrosshairTimeOut))

private:
    void handleInteract();
    void updateCrosshair(Interactable* aimedNow);

    Ref<PlayerEventHandler> player_;  // on the same object
    NotCopied<int> subscription_;
    Ref<Behaviour> pending_;  // the target of an InteractWith in progress
};

}  // namespace engine
