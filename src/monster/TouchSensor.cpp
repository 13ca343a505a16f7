/*
 * Events follow changes of the providers list, so a second collider of a provider already listed
 * starts no second touch.
 */
#include "monster/TouchSensor.h"

using namespace engine;

namespace Sensors {

void TouchSensor::OnTriggerEnter(Collider* other) {
    auto* p = providerOf<TouchSensorDataProvider>(other);
    if (addOnce(providers, p)) onTouchStart.Invoke(p);
}

void TouchSensor::OnTriggerExit(Collider* other) {
    auto* p = providerOf<TouchSensorDataProvider>(other);
    if (remove(providers, p)) onTouchEnd.Invoke(p);
}

}  // namespace Sensors
