#pragma once
// The player as the rest of the game sees it: what the player is doing (activities that can be
// started, stopped and asked), the HUD text and crosshair, the current interactable, the
// player's velocity and look direction, and the player's parts. It lives on the player object
// (tag "Player") beside FirstPersonController, PlayerInput, TouchLook, WeaponHandler,
// PlayerDamageHandler and InteractionManager; the PlayerCamera is on a child.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"
#include "platform/render/Material.h"

namespace engine {

class FirstPersonController;
class PlayerCamera;
class PlayerInput;
class TouchLook;
class WeaponHandler;
class InteractionManager;
class Interactable;

// What a component hears once it registers with the player (Register): the edges of the
// player's activities. Every hook is empty by default.
class PlayerEventListener {
public:
    virtual ~PlayerEventListener() = default;
    virtual void OnStart_SetWeapon(int /*index*/) {}
    virtual void OnStop_SetWeapon() {}  // the switch has finished
    virtual void OnStart_Interact() {}
    virtual void OnStart_Dead() {}
};

class PlayerEventHandler : public Behaviour {
public:
    // ---- activities ----
    IndexedActivity SetWeapon;  // TryStart(index): switch to weapon index (0 = none)
    Activity Interact;          // momentary: the interaction manager handles and ends it
    Activity Dead;              // started once by the damage handler; never stops by itself

    bool IsDead() const { return Dead.Active(); }
    int CurrentWeaponIndex() const;  // 0 without a weapon handler

    // The named input button went down this frame ("Attack", "Fire1"...). Not held back by the
    // input switches, so that a held item can still be put away; false once dead.
    bool InputButtonDown(std::string_view button) const;

    // ---- HUD ----
    std::string hudText;      // the latest message (what a HUD shows)
    double hudTextTime = -1;  // game time it was sent [s]; -1 = never
    Event<const std::string&> onHudMessage;
    void ShowHudMessage(std::string text);

    // The crosshair the HUD draws; none, or a texture of zero size, means no crosshair.
    Ref<Texture> defaultCrosshair;  // level data: the crosshair when nothing else is asked for
    Texture* crosshair() const { return crosshair_.get(); }
    bool crosshairVisible() const;
    void SetCrosshair(Texture* t) { crosshair_ = t; }
    void ResetCrosshair() { crosshair_ = defaultCrosshair; }

    // The interactable the player is dealing with (set by the interactable or the manager).
    Interactable* currentInteractable() const;
    void SetCurrentInteractable(Interactable* i);

    // ---- the body ----
    Vector3 velocity() const;       // [m/s] of the controller; zero without one
    Vector3 lookDirection() const;  // the camera's forward, else the player's
    FirstPersonController* controller() const;
    PlayerCamera* playerCamera() const;  // on a child
    PlayerInput* input() const;
    TouchLook* touchLook() const;
    WeaponHandler* weaponHandler() const;
    InteractionManager* interactionManager() const;

    // ---- listeners ----
    // T must be both an Object (usually a component) and a PlayerEventListener. Registering
    // twice counts once; destroyed listeners drop out by themselves.
    template <class T>
    void Register(T* listener) {
        addListener(listener, listener);
    }
    template <class T>
    void Unregister(T* listener) {
        removeListener(listener);
    }

    // The player object in the scene (first active "Player"-tagged object's handler), or null.
    static PlayerEventHandler* find();

    void Awake() override;
    void LateUpdate() override;  // ends an Interact that no manager ended

    ENGINE_REFLECT(PlayerEventHandler, FIELDS(defaultCrosshair), OPS(ShowHudMessage))

private:
    void addListener(Object* object, PlayerEventListener* listener);
    void removeListener(const Object* object);
    template <class F>
    void notify(F&& f);

    Ref<Texture> crosshair_;
    Ref<Behaviour> current_;  // an Interactable
    NotCopied<std::vector<std::pair<Ref<Object>, PlayerEventListener*>>> listeners_;
    NotCopied<int> lastInteractFrame_;
    mutable NotCopied<Ref<PlayerCamera>> camera_;  // the one found, while it is below us
};

}  // namespace engine
