/*
 * Hands a battery, made anew in Start, to the level's camcorder and then destroys the object that
 * carried it.
 */
#include "camera/BatteryPack.h"

#include "camera/CineCamera.h"

using namespace engine;

void BatteryPack::Start() {
    m_battery = Battery{};
}

void BatteryPack::GiveToCamcorder() {
    if (given_) return;
    CineCamera* camcorder = CineCamera::Instance();
    if (!camcorder) {
        Log::error(gameObject()->path() + ": " + type().name +
                   " found no camcorder to take its battery; the battery stays");
        return;
    }
    // Set only after a camcorder was found, so a failed call can be repeated.
    given_ = true;
    camcorder->AddBattery(m_battery);
    Destroy(gameObject());
}

void BatteryStart::Start() {
    BatteryPack::Start();
    GiveToCamcorder();
}
