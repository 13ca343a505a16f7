#pragma once
// The player's health. Hurt by the "Damage" message (one float, as monsters and damage
// triggers send it) or by ApplyDamage with a damage record. Every hit that lands raises
// onHurt; reaching 0 raises onDeath once, starts the player's Dead activity and freezes the
// player's input (walking, looking, interacting). Both are level events, so level data wires
// death to what follows it. Hits after death are ignored.
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

enum class DamageType { Unspecified, Melee, Bullet, Explosion, Fall, Environment };

struct DamageInfo {
    float amount = 0;       // health points, > 0
    Ref<Transform> source;  // what dealt it; may be empty
    DamageType type = DamageType::Unspecified;
};

class PlayerDamageHandler : public Behaviour {
public:
    float health = 100;     // [0..maxHealth]
    float maxHealth = 100;  // [> 0]
    LevelEvent onHurt;      // after each hit that lands, death included
    LevelEvent onDeath;     // once, when health reaches 0

    Event<const DamageInfo&> hurt;  // for code: the hit that landed
    const DamageInfo& lastDamage() const { return last_.v; }
    bool isDead() const { return health <= 0; }

    void Damage(float amount);  // the message receiver
    // Non-finite or non-positive amounts are refused with a warning and change nothing.
    void ApplyDamage(const DamageInfo& damage);

    ENGINE_REFLECT(PlayerDamageHandler, FIELDS(health, maxHealth, onHurt, onDeath), OPS(Damage))

private:
    void die();

    NotCopied<DamageInfo> last_;
    NotCopied<bool> dead_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::DamageType, Unspecified, Melee, Bullet, Explosion, Fall, Environment)
