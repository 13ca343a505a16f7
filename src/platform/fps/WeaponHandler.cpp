/*
 * Carries out weapon switches as a timed activity of the player. SwitchTo() only asks; the
 * activity's start signal calls begin(), which sets a deadline, and Update() adopts the new index
 * once that has passed. finish() then shows the weapon and stops the activity. Until then
 * currentIndex and the visible weapon stay as they were.
 */
#include "platform/fps/WeaponHandler.h"

#include "platform/fps/PlayerEventHandler.h"

namespace engine {

void WeaponHandler::Awake() {
    player_ = GetComponent<PlayerEventHandler>();
    if (!player_) {
        Log::warning(gameObject()->path() +
                     ": WeaponHandler needs a PlayerEventHandler on the same object");
        return;
    }
    // The id is kept for OnDestroy, which must remove this callback because it captures `this`.
    subscription_.v = player_->SetWeapon.onStart.v.add([this](int index) { begin(index); });
}

void WeaponHandler::Start() {
    if (currentIndex < 0 || currentIndex > weaponCount()) {
        Log::warning(gameObject()->path() + ": WeaponHandler.currentIndex " +
                     std::to_string(currentIndex) + " is out of range; no weapon is held");
        currentIndex = 0;
    }
    showCurrent();
}

void WeaponHandler::OnDestroy() {
    if (PlayerEventHandler* p = player_.get()) p->SetWeapon.onStart.v.remove(subscription_.v);
}

bool WeaponHandler::SwitchTo(int index) {
    if (index < 0 || index > weaponCount()) {
        Log::warning(gameObject()->path() + ": no weapon " + std::to_string(index) + " (0.." +
                     std::to_string(weaponCount()) + ")");
        return false;
    }
    PlayerEventHandler* p = player_.get();
    return p && p->SetWeapon.TryStart(index);
}

void WeaponHandler::begin(int index) {
    if (index < 0 || index > weaponCount()) {
        // Asked through the activity directly: keep what is held and end the switch at once.
        Log::warning(gameObject()->path() + ": no weapon " + std::to_string(index));
        finish();
        return;
    }
    switching_.v = true;
    finishAt_.v = Time::time + switchDuration;
    // The index must be set before finish(), which shows whatever currentIndex names.
    if (switchDuration <= 0) {
        currentIndex = index;
        finish();
    }
}

void WeaponHandler::Update() {
    // The epsilon lets a frame that lands a rounding error short of the deadline count as reaching
    // it.
    if (!switching_.v || Time::time + Time::kEpsilon < finishAt_.v) return;
    if (PlayerEventHandler* p = player_.get()) currentIndex = p->SetWeapon.index();
    finish();
}

void WeaponHandler::finish() {
    switching_.v = false;
    showCurrent();
    if (PlayerEventHandler* p = player_.get()) p->SetWeapon.TryStop();
}

void WeaponHandler::showCurrent() {
    // With currentIndex 2, weapons[1] is switched on; 0 matches no entry, so all are hidden.
    for (int i = 0; i < weaponCount(); ++i)
        if (GameObject* w = weapons[size_t(i)].get()) w->SetActive(i + 1 == currentIndex);
}

}  // namespace engine
