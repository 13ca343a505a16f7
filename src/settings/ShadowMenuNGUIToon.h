#pragma once
// ShadowMenuNGUI for the scenes of GlobalSettingsToon: switching shadows on sets a distance by
// the stored preset (4 -> 13 m, 3 -> 18, 2 -> 25, 1 -> 30; other values keep the distance),
// which is longer than the initialiser's own row gives at load.
#include "settings/ShadowMenuNGUI.h"

class ShadowMenuNGUIToon : public ShadowMenuNGUI {
public:
    ENGINE_REFLECT(ShadowMenuNGUIToon, BASE(ShadowMenuNGUI))

protected:
    void setOnDistance() override;
};
