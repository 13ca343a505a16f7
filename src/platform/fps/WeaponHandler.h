#pragma once
// The weapon in the player's hands by index: 0 is none, i shows weapons[i - 1] and hides the
// others. Switching runs as the player's SetWeapon activity: it takes `switchDuration` of game
// time (putting one away, taking the next), then the activity stops, which tells every
// registered listener (OnStop_SetWeapon).
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class PlayerEventHandler;

class WeaponHandler : public Behaviour {
public:
    std::vector<Ref<GameObject>> weapons;  // index 1 onwards; unset entries are empty hands
    int currentIndex = 0;                  // [0..weapons.size()]
    float switchDuration = 0.3f;           // [s, >= 0]; 0 finishes in the same call

    int weaponCount() const { return int(weapons.size()); }
    // Asks the player for weapon `index` (the SetWeapon activity). False, with a warning for
    // an index out of range, when refused (out of range, dead, or a switch still running).
    bool SwitchTo(int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    ENGINE_REFLECT(WeaponHandler, FIELDS(weapons, currentIndex, switchDuration), OPS(SwitchTo))

private:
    void begin(int index);
    void finish();
    void showCurrent();

    Ref<PlayerEventHandler> player_;  // on the same object
    NotCopied<int> subscription_;
    NotCopied<double> finishAt_;  // game time the running switch ends [s]
    NotCopied<bool> switching_;
};

}  // namespace engine
