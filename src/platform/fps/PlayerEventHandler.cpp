/*
 * Joins the player's activities, HUD state and parts in one component. Awake installs the
 * conditions that let activities start and passes their starts and stops on to the registered
 * listeners, so it has to run before those activities are used. Parts are looked up on demand and
 * may be null; the velocity, look direction and weapon index then fall back to zero, the object's
 * own forward and 0.
 */
#include "platform/fps/PlayerEventHandler.h"

#include <algorithm>

#include "platform/fps/FirstPersonController.h"
#include "platform/fps/Interactable.h"
#include "platform/fps/InteractionManager.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/TouchLook.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"

namespace engine {

void PlayerEventHandler::Awake() {
    // Zero would refuse an interaction while frameCount is still 0.
    lastInteractFrame_.v = -1;
    crosshair_ = defaultCrosshair;
    // One interaction a frame: the item's own "Attack" check and the manager's control may
    // both ask in one frame, and a second start would undo the first.
    Interact.startCondition.v = [this] {
        const PlayerInput* in = input();
        // Refusals here return before the frame is recorded, so a blocked attempt does not use up
        // the frame's one interaction.
        if (IsDead() || (in && !in->allowInteraction)) return false;
        if (lastInteractFrame_.v == Time::frameCount) return false;
        lastInteractFrame_.v = Time::frameCount;
        return true;
    };
    SetWeapon.startCondition.v = [this](int) { return !IsDead(); };
    SetWeapon.onStart.v.add([this](int index) {
        notify([index](PlayerEventListener& l) { l.OnStart_SetWeapon(index); });
    });
    SetWeapon.onStop.v.add(
        [this] { notify([](PlayerEventListener& l) { l.OnStop_SetWeapon(); }); });
    Interact.onStart.v.add(
        [this] { notify([](PlayerEventListener& l) { l.OnStart_Interact(); }); });
    Dead.onStart.v.add([this] { notify([](PlayerEventListener& l) { l.OnStart_Dead(); }); });
}

void PlayerEventHandler::LateUpdate() {
    Interact.TryStop();  // interacting lasts one frame at most, with or without a manager
}

int PlayerEventHandler::CurrentWeaponIndex() const {
    const WeaponHandler* w = weaponHandler();
    return w ? w->currentIndex : 0;
}

bool PlayerEventHandler::InputButtonDown(std::string_view button) const {
    return !IsDead() && Input::GetButtonDown(button);
}

void PlayerEventHandler::ShowHudMessage(std::string text) {
    hudText = std::move(text);
    hudTextTime = Time::time;
    Log::info("HUD: " + hudText);
    onHudMessage.raise(hudText);
}

bool PlayerEventHandler::crosshairVisible() const {
    const Texture* t = crosshair_.get();
    return t && t->width > 0 && t->height > 0;
}

Interactable* PlayerEventHandler::currentInteractable() const {
    // The reference is held as a Behaviour, so it is cast back here; an empty one gives null.
    return dynamic_cast<Interactable*>(current_.get());
}

// Only replaces the reference and does not tell the previous interactable. A caller that switches
// targets must finish the old one first, as InteractionManager::handleInteract does.
void PlayerEventHandler::SetCurrentInteractable(Interactable* i) {
    current_ = i;
}

Vector3 PlayerEventHandler::velocity() const {
    const FirstPersonController* c = controller();
    return c ? c->velocity() : Vector3::zero;
}

Vector3 PlayerEventHandler::lookDirection() const {
    const PlayerCamera* cam = playerCamera();
    return cam ? cam->transform()->forward() : transform()->forward();
}

FirstPersonController* PlayerEventHandler::controller() const {
    return GetComponent<FirstPersonController>();
}
PlayerCamera* PlayerEventHandler::playerCamera() const {
    // Asked several times a frame; a search of the whole rig below the player is the dearest
    // lookup of a level's frame, so the camera found is kept while it stays below.
    PlayerCamera* cam = camera_.v.get();
    // The parent check drops a camera that was moved out from under the player, even though it
    // still exists.
    if (!cam || !cam->transform()->IsChildOf(transform()))
        camera_.v = cam = GetComponentInChildren<PlayerCamera>(true);
    return cam;
}
PlayerInput* PlayerEventHandler::input() const {
    return GetComponent<PlayerInput>();
}
TouchLook* PlayerEventHandler::touchLook() const {
    return GetComponent<TouchLook>();
}
WeaponHandler* PlayerEventHandler::weaponHandler() const {
    return GetComponent<WeaponHandler>();
}
InteractionManager* PlayerEventHandler::interactionManager() const {
    return GetComponent<InteractionManager>();
}

PlayerEventHandler* PlayerEventHandler::find() {
    GameObject* go = GameObject::FindWithTag("Player");
    return go ? go->GetComponent<PlayerEventHandler>() : nullptr;
}

void PlayerEventHandler::addListener(Object* object, PlayerEventListener* listener) {
    if (!object || !listener) return;
    auto& list = listeners_.v;
    // Clears out entries whose object is gone, so the list does not keep growing as listeners come
    // and go.
    std::erase_if(list, [](const auto& e) { return !e.first; });
    // Compares the object, not the listener pointer; the first registration stays as it is.
    for (const auto& e : list)
        if (e.first.get() == object) return;
    list.emplace_back(Ref<Object>(object), listener);
}

void PlayerEventHandler::removeListener(const Object* object) {
    // Sweeps out dead entries in the same pass.
    std::erase_if(listeners_.v,
                  [object](const auto& e) { return !e.first || e.first.get() == object; });
}

// Calls f on each listener whose object still exists. The reference is tested just before each
// call because the raw listener pointer is valid only as long as its object, and an earlier
// listener may have destroyed a later one. A listener that unregisters during the round but stays
// alive still hears it; one that registers during the round hears the next.
template <class F>
void PlayerEventHandler::notify(F&& f) {
    auto snapshot = listeners_.v;  // listeners may register or leave while hearing
    for (const auto& [ref, listener] : snapshot)
        if (ref) f(*listener);
}

}  // namespace engine
