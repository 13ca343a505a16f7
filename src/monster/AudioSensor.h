#pragma once
// Hearing: one provider inside the volume is asked how loud it is at the sensor each frame,
// then the sensor pauses 0.3 s before the next round; loud enough raises onDetected.
#include "monster/Sensor.h"

namespace Sensors {

using AudioEvent = Utility::ValueEvent<AudioSensorDataProvider*>;

class AudioSensor : public ScanningSensor<AudioSensorDataProvider> {
public:
    static constexpr float kPause = 0.3f;  // [s] between listening rounds

    float threshold = 10;  // loudness at or above which a provider is heard
    AudioEvent onDetected;

    AudioEvent& OnDetected() { return onDetected; }

    ENGINE_REFLECT(AudioSensor, BASE(Sensor), FIELDS(threshold, onDetected, dataProviders))

private:
    engine::Co Scan() override;
};

}  // namespace Sensors
