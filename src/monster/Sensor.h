#pragma once
// The base of the monster's senses, and what they share: each keeps the providers of its kind
// that are inside its own trigger volume (on its object).
#include <algorithm>
#include <vector>

#include "monster/SensorDataProviders.h"
#include "monster/ValueEvent.h"
#include "platform/physics/Collider.h"

namespace Sensors {

class Sensor : public engine::Behaviour {
public:
    ENGINE_REFLECT(Sensor)

protected:
    // The provider of kind P on the object of what entered or left the volume, or null.
    template <class P>
    static P* providerOf(const engine::Collider* other) {
        return other ? other->gameObject()->GetComponent<P>() : nullptr;
    }
    template <class P>
    static bool contains(const std::vector<engine::Ref<P>>& list, const P* p) {
        return std::ranges::any_of(list, [&](const engine::Ref<P>& r) { return r.get() == p; });
    }
    // True when it was not there yet.
    template <class P>
    static bool addOnce(std::vector<engine::Ref<P>>& list, P* p) {
        if (!p || contains(list, p)) return false;
        list.emplace_back(p);
        return true;
    }
    // True when it was there.
    template <class P>
    static bool remove(std::vector<engine::Ref<P>>& list, const P* p) {
        return p && std::erase_if(list, [&](const engine::Ref<P>& r) { return r.get() == p; }) > 0;
    }
    template <class P>
    static void dropDestroyed(std::vector<engine::Ref<P>>& list) {
        std::erase_if(list, [](const engine::Ref<P>& r) { return !r; });
    }
};

// A sense that keeps the providers of kind P inside its volume and scans them with a sequence
// of its own while it is enabled. Disabling stops the sequence: it would outlive a mere
// disable, and enabling again would start a second one.
template <class P>
class ScanningSensor : public Sensor {
public:
    std::vector<engine::Ref<P>> dataProviders;  // inside the volume

    void OnEnable() override { scanning_ = StartCoroutine(Scan()); }
    void OnDisable() override { StopCoroutine(scanning_); }
    void OnTriggerEnter(engine::Collider* other) override {
        addOnce(dataProviders, providerOf<P>(other));
    }
    void OnTriggerExit(engine::Collider* other) override {
        remove(dataProviders, providerOf<P>(other));
    }

protected:
    virtual engine::Co Scan() = 0;

private:
    engine::Coroutine scanning_;
};

}  // namespace Sensors
