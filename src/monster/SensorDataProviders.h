#pragma once
// What the monster's sensors can sense: a provider component on the thing sensed (the player).
// Each sensor looks for its own kind on what enters its volume.
//
// | provider                         | sensed by      | what it adds                        |
// |----------------------------------|----------------|-------------------------------------|
// | `VisualSensorDataProvider`       | `VisualSensor` | the points that can be seen         |
// | `AudioSensorDataProvider`        | `AudioSensor`  | how loud it is at a place (abstract)|
// | `PlayerAudioSensorDataProvider`  | `AudioSensor`  | loudness from distance and speed    |
// | `TouchSensorDataProvider`        | `TouchSensor`  | nothing                             |
// | `DamageSensorDataProvider`       | `DamageSensor` | nothing                             |
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fps/FirstPersonController.h"

namespace Sensors {

class Sensor;

class SensorDataProvider : public engine::Behaviour {
public:
    // May this sensor sense the provider now.
    virtual bool IsDetecting(const Sensor* sensor) const = 0;
    ENGINE_REFLECT(SensorDataProvider)
};

// Every concrete provider of the game lets itself be sensed.
class AlwaysDetected : public SensorDataProvider {
public:
    bool IsDetecting(const Sensor*) const override { return true; }
};

class VisualSensorDataProvider : public AlwaysDetected {
public:
    std::vector<engine::Vector3> visibilityPoints;  // [m] in the provider's own space

    int VisiblityPointsCount() const { return int(visibilityPoints.size()); }
    engine::Vector3 GetVisibilityPoint(int index) const { return visibilityPoints[size_t(index)]; }

    ENGINE_REFLECT(VisualSensorDataProvider, BASE(SensorDataProvider), FIELDS(visibilityPoints))
};

class AudioSensorDataProvider : public AlwaysDetected {
public:
    // How loud the provider is at a world position.
    virtual float GetVolume(engine::Vector3 position) const = 0;
    ENGINE_REFLECT(AudioSensorDataProvider, BASE(SensorDataProvider))
};

// The player: silent standing still, loud running; quieter with distance.
class PlayerAudioSensorDataProvider : public AudioSensorDataProvider {
public:
    engine::AnimationCurve falloff = engine::AnimationCurve::Linear(0, 1, 10, 0);  // over [m]
    engine::AnimationCurve runVolumeBySpeed = engine::AnimationCurve::Linear(0, 0, 5, 10);  // [m/s]
    engine::Ref<engine::FirstPersonController> characterController;

    void OnEnable() override;
    float GetVolume(engine::Vector3 position) const override;

    ENGINE_REFLECT(PlayerAudioSensorDataProvider, BASE(AudioSensorDataProvider),
                   FIELDS(falloff, runVolumeBySpeed, characterController))
};

class TouchSensorDataProvider : public AlwaysDetected {
    ENGINE_REFLECT(TouchSensorDataProvider, BASE(SensorDataProvider))
};

class DamageSensorDataProvider : public AlwaysDetected {
    ENGINE_REFLECT(DamageSensorDataProvider, BASE(SensorDataProvider))
};

}  // namespace Sensors
