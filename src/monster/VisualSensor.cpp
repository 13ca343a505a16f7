/*
 * While scanning, a pass each frame rebuilds visible from nothing, whereas potentiallyVisible
 * lasts between passes, so the events are raised only when a provider's visibility changes.
 */
#include "monster/VisualSensor.h"

#include "platform/physics/Physics.h"

using namespace engine;

namespace Sensors {

VisualSensorDataProvider* VisualSensor::GetVisible(int index) const {
    if (index < 0 || index >= VisibleCount()) return nullptr;
    return visible[size_t(index)].get();
}

// One unblocked point is enough, and a provider without points is never seen. The cast has radius
// minHole, so a gap too narrow for that sphere counts as blocked.
bool VisualSensor::InClearView(const VisualSensorDataProvider& provider) const {
    Vector3 eye = transform()->position();
    for (int i = 0; i < provider.VisiblityPointsCount(); ++i) {
        Vector3 point = provider.transform()->TransformPoint(provider.GetVisibilityPoint(i));
        Vector3 towards = point - eye;
        RaycastHit hit;
        if (!Physics::SphereCast(eye, minHole, towards, hit, towards.magnitude(),
                                 visibilityBlockers, QueryTriggerInteraction::Ignore))
            return true;
    }
    return false;
}

void VisualSensor::Pass() {
    visible.clear();
    // Indexing with the size read again each turn keeps the loop valid if a listener changes
    // dataProviders.
    for (size_t i = 0; i < dataProviders.size(); ++i) {
        VisualSensorDataProvider* p = dataProviders[i].get();
        if (!p) continue;
        if (p->IsDetecting(this) && InClearView(*p)) {
            addOnce(visible, p);
            if (addOnce(potentiallyVisible, p)) onBecomeVisible.Invoke(p);
        } else if (remove(potentiallyVisible, p)) {
            onBecomeInvisible.Invoke(p);
        }
    }
}

Co VisualSensor::Scan() {
    for (;;) {
        Pass();
        co_await nextFrame();
    }
}

void VisualSensor::OnTriggerExit(Collider* other) {
    auto* p = providerOf<VisualSensorDataProvider>(other);
    // Passes visit only dataProviders, so once the base drops this provider no later pass would
    // report it invisible.
    if (remove(potentiallyVisible, p)) onBecomeInvisible.Invoke(p);
    ScanningSensor::OnTriggerExit(other);
}

}  // namespace Sensors
