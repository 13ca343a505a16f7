#pragma once
// A battery the player begins the level with (the family of BatteryPack.h). A camcorder that
// starts later and loads saved batteries replaces its queue, and this battery with it.
#include "camera/BatteryPack.h"

class BatteryStart : public BatteryPack {
public:
    void Start() override;

    ENGINE_REFLECT(BatteryStart, BASE(BatteryPack))
};
