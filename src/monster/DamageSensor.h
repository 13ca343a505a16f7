#pragma once
// Damage: HandleDamage(provider), called by other components or the level data, raises onDamage.
#include "monster/Sensor.h"

namespace Sensors {

using DamageEvent = Utility::ValueEvent<DamageSensorDataProvider*>;

class DamageSensor : public Sensor {
public:
    DamageEvent onDamage;

    DamageEvent& OnDamage() { return onDamage; }
    void HandleDamage(DamageSensorDataProvider* provider);

    ENGINE_REFLECT(DamageSensor, BASE(Sensor), FIELDS(onDamage), OPS(HandleDamage))
};

}  // namespace Sensors
