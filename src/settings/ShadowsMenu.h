#pragma once
// Shows the right shadow button for the stored "shadow" when it starts (any value but 0 is on).
#include "settings/ShadowSwitches.h"

class ShadowsMenu : public ShadowSwitches {
public:
    void Start() override;
    ENGINE_REFLECT(ShadowsMenu, BASE(ShadowSwitches))
};
