#pragma once
// Hearing: one provider inside the volume is asked how loud it is at the sensor each frame,
// then the sensor pauses 0.3 s before the next round; loud enough raises onDetected.
#include "monster/Sensor.h"

namespace Sensors {

using AudioEvent = Utility::ValueEvent<AudioSensorDataProvider*>;

class AudioSensor : public Sensor {
public:
    static constexpr float kPause = 0.3f;  // [s] between listening rounds

    float threshold = 10;  // loudness at or above which a provider is heard
    AudioEvent onDetected;
    std::vector<engine::Ref<AudioSensorDataProvider>> dataProviders;  // in the volume

    AudioEvent& OnDetected() { return onDetected; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    ENGINE_REFLECT(AudioSensor, BASE(Sensor), FIELDS(threshold, onDetected, dataProviders))

private:
    engine::Co Listen();
    engine::Coroutine listening_;
};

}  // namespace Sensors
