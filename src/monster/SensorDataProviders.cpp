/*
 * Rates the player's loudness at a point from distance and current speed, through the controller
 * looked up on enabling.
 */
#include "monster/SensorDataProviders.h"

#include "platform/fps/FirstPersonController.h"

using namespace engine;

namespace Sensors {

void PlayerAudioSensorDataProvider::OnEnable() {
    characterController = GetComponent<FirstPersonController>();
}

// With the default curves, 5 m away at 2.5 m/s gives 0.5 * 5 = 2.5; without a controller it is 0.
float PlayerAudioSensorDataProvider::GetVolume(Vector3 position) const {
    FirstPersonController* controller = characterController.get();
    if (!controller) return 0;
    float distance = Vector3::Distance(transform()->position(), position);
    return falloff.Evaluate(distance) *
           runVolumeBySpeed.Evaluate(controller->velocity().magnitude());
}

}  // namespace Sensors
