/*
 * Stores health as a percentage but calculates in points: damage and healing read HealthAmount(),
 * change it and write it back through setHealthAmount.
 */
#include "monster/Destructable.h"

using namespace engine;

namespace Decorations {

void Destructable::setHealthAmount(float points) {
    // With maxHealth 200, 50 points become 25 %; a maxHealth of 0 gives 0 rather than a division
    // by zero.
    float percent = maxHealth > 0 ? points * 100 / maxHealth : 0;
    currentHealthPercent = Mathf::Clamp(percent, 0.f, 100.f);
}

void Destructable::GetDamage(float damage, Vector3 position) {
    // Further hits on a destroyed object raise no events, so onDestroyed is not repeated.
    if (IsDestroyed()) return;
    setHealthAmount(HealthAmount() - damage);
    onDamage.Invoke(damage, position);
    if (IsDestroyed()) onDestroyed.Invoke(damage, position);
}

void Destructable::GetDamageHere(float damage) {
    GetDamage(damage, transform()->position());
}

void Destructable::Restore() {
    setHealthAmount(maxHealth);
    onRespawn.Invoke();
}

void Regenerator::OnEnable() {
    destructable = GetComponent<Destructable>();
}

void Regenerator::Update() {
    Destructable* d = destructable.get();
    if (!d || Mathf::Approximately(d->HealthAmount(), 0)) return;  // the dead stay dead
    d->setHealthAmount(d->HealthAmount() + amount * Time::deltaTime);
}

}  // namespace Decorations
