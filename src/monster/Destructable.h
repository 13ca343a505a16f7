#pragma once
// Health in percent with damage, destruction and respawn events. Hits reach it through
// GetDamage, called by other components or, by name, from the level data ("GetDamage" with the
// amount: the hit is then at the object's own position).
#include "monster/ValueEvent.h"

namespace Decorations {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void GetDamage(float damage, engine::Vector3 position) = 0;
};

using OnDecorationDamageEvent = Utility::ValueEvent<float, engine::Vector3>;
using OnDecorationDestroyed = Utility::ValueEvent<float, engine::Vector3>;

class Destructable : public engine::Behaviour, public IDestroyable {
public:
    float maxHealth = 100;              // health points at 100 %
    float currentHealthPercent = 100;   // [0..100]
    OnDecorationDamageEvent onDamage;   // after every hit: the damage and where it struck
    OnDecorationDestroyed onDestroyed;  // by the hit that destroys
    engine::LevelEvent onRespawn;       // by Restore

    const OnDecorationDamageEvent& OnDamage() const { return onDamage; }
    OnDecorationDamageEvent& OnDamage() { return onDamage; }
    // In health points; writing clamps the percentage to 0..100.
    float HealthAmount() const { return maxHealth * currentHealthPercent / 100; }
    void setHealthAmount(float points);
    bool IsDestroyed() const { return currentHealthPercent <= kDestroyedPercent; }

    void GetDamage(float damage, engine::Vector3 position) override;
    void Restore();

    ENGINE_REFLECT(Destructable,
                   FIELDS(maxHealth, currentHealthPercent, onDamage, onDestroyed, onRespawn),
                   OP_AS(GetDamageHere, "GetDamage"), OPS(Restore))

private:
    static constexpr float kDestroyedPercent = 0.01f;
    void GetDamageHere(float damage);
};

// Heals the Destructable on its object by `amount` health points a second, unless it is dead.
class Regenerator : public engine::Behaviour {
public:
    float amount = 1;  // [health points/s]
    engine::Ref<Destructable> destructable;

    void OnEnable() override;
    void Update() override;

    ENGINE_REFLECT(Regenerator, FIELDS(amount, destructable))
};

}  // namespace Decorations
