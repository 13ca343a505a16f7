/*
 * Passes each reported provider on to the onDamage listeners, null included.
 */
#include "monster/DamageSensor.h"

namespace Sensors {

void DamageSensor::HandleDamage(DamageSensorDataProvider* provider) {
    onDamage.Invoke(provider);
}

}  // namespace Sensors
