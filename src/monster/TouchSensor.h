#pragma once
// Touch: raises onTouchStart when a provider enters the volume and onTouchEnd when it leaves.
#include "monster/Sensor.h"

namespace Sensors {

using TouchEvent = Utility::ValueEvent<TouchSensorDataProvider*>;

class TouchSensor : public Sensor {
public:
    TouchEvent onTouchStart;
    TouchEvent onTouchEnd;
    std::vector<engine::Ref<TouchSensorDataProvider>> providers;  // touching now

    TouchEvent& OnTouchStart() { return onTouchStart; }
    TouchEvent& OnTouchEnd() { return onTouchEnd; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    ENGINE_REFLECT(TouchSensor, BASE(Sensor), FIELDS(onTouchStart, onTouchEnd, providers))
};

}  // namespace Sensors
