#pragma once
// The battery family: a full battery made when the component starts and handed to the
// camcorder of the level, after which the battery's object goes. Members differ only in when
// they hand it over: BatteryHolder lies in the level until the player picks it up (`PickUp`,
// bound in the level data); BatteryStart is one the player begins the level with, handed over
// when it starts (a camcorder that starts later and loads saved batteries replaces its queue,
// and this battery with it).
//
// Without a camcorder the battery is kept, with an error, so nothing is lost.
#include "camera/Battery.h"
#include "platform/core/Engine.h"

class BatteryPack : public engine::Behaviour {
public:
    Battery m_battery;

    void Start() override;

    ENGINE_REFLECT(BatteryPack, FIELDS(m_battery))

protected:
    BatteryPack() = default;
    BatteryPack(const BatteryPack&) = default;
    // Gives the battery to the camcorder and destroys this object; only the first call counts,
    // since destruction waits for the end of the frame.
    void GiveToCamcorder();

private:
    bool given_ = false;
};

class BatteryHolder : public BatteryPack {
public:
    void PickUp() { GiveToCamcorder(); }
    ENGINE_REFLECT(BatteryHolder, BASE(BatteryPack), OPS(PickUp))
};

class BatteryStart : public BatteryPack {
public:
    void Start() override;
    ENGINE_REFLECT(BatteryStart, BASE(BatteryPack))
};
