#pragma once
// Sight: every frame, each provider inside the volume is seen when one of its visibility points
// is in clear view, a sphere of radius minHole swept from the sensor to the point hitting
// nothing on the blocking layers. The volume's shape is the field of view.
#include "monster/Sensor.h"

namespace Sensors {

using VisiblityEvent = Utility::ValueEvent<VisualSensorDataProvider*>;

class VisualSensor : public ScanningSensor<VisualSensorDataProvider> {
public:
    float minHole = 0.3f;  // [m] gaps narrower than twice this block the view
    VisiblityEvent onBecomeVisible;
    VisiblityEvent onBecomeInvisible;
    engine::LayerMask visibilityBlockers;
    std::vector<engine::Ref<VisualSensorDataProvider>> potentiallyVisible;  // seen, not yet lost
    std::vector<engine::Ref<VisualSensorDataProvider>> visible;             // the latest pass

    VisiblityEvent& OnBecomeVisible() { return onBecomeVisible; }
    VisiblityEvent& OnBecomeInvisible() { return onBecomeInvisible; }
    int VisibleCount() const { return int(visible.size()); }
    VisualSensorDataProvider* GetVisible(int index) const;
    bool InClearView(const VisualSensorDataProvider& provider) const;

    void OnTriggerExit(engine::Collider* other) override;

    ENGINE_REFLECT(VisualSensor, BASE(Sensor),
                   FIELDS(minHole, onBecomeVisible, onBecomeInvisible, visibilityBlockers,
                          dataProviders, potentiallyVisible, visible))

private:
    engine::Co Scan() override;
    void Pass();
};

}  // namespace Sensors
