#pragma once
// A battery lying in the level (the family of BatteryPack.h): the player's tap picks it up.
#include "camera/BatteryPack.h"

class BatteryHolder : public BatteryPack {
public:
    void PickUp() { GiveToCamcorder(); }

    ENGINE_REFLECT(BatteryHolder, BASE(BatteryPack), OPS(PickUp))
};
