#pragma once
// The battery family: a full battery made when the component starts and handed to the
// camcorder of the level, after which the battery's object goes. Members differ only in when
// they hand it over:
//
// | member          | hands the battery over                                  |
// |-----------------|---------------------------------------------------------|
// | `BatteryHolder` | when the player picks it up (`PickUp`, bound in data)  |
// | `BatteryStart`  | at once, when it starts (a battery the level begins with) |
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
