#pragma once
// The shadow switch of the 2D-UI menus. Unlike ShadowsMenu, the visible object shows the
// current state: `ShadowsON` while shadows are on. ShadowMenuNGUIToon, for the scenes of
// GlobalSettingsToon, sets a distance by the stored preset when it switches shadows on, longer
// than the initialiser's own row gives at load.
#include "platform/core/Engine.h"

class ShadowMenuNGUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ShadowsOFF;  // shown while shadows are off
    engine::Ref<engine::GameObject> ShadowsON;   // shown while shadows are on

    // Shows the stored state (any "shadow" but 0 is on).
    void Start() override;
    // Stores "shadow" 1, shows it and sets the shadow distance.
    void ShadowsONMenu();
    // Distance 0, stores "shadow" 0 and shows it.
    void ShadowsOFFMenu();

    ENGINE_REFLECT(ShadowMenuNGUI, FIELDS(ShadowsOFF, ShadowsON),
                   OPS(ShadowsONMenu, ShadowsOFFMenu))

protected:
    // The distance that switching shadows on sets: kShadowsOnDistance here.
    virtual void setOnDistance();

private:
    void show(bool shadowsOn);
};

class ShadowMenuNGUIToon : public ShadowMenuNGUI {
public:
    ENGINE_REFLECT(ShadowMenuNGUIToon, BASE(ShadowMenuNGUI))

protected:
    void setOnDistance() override;  // other presets than 1..4 keep the distance
};
