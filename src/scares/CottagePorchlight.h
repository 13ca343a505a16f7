#pragma once
// A porch light with a switch: E toggles it while the player is in range, the lamp glass
// glowing with it; a tap on a button bound to `toggle` does the same on a touch screen.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

class CottagePorchlight : public engine::Behaviour {
public:
    bool isOn = false;
    engine::Ref<engine::AudioClip> lightSwitchSound;  // optional
    bool playerInRange = false;  // as the level data sets it: nothing in the game changes it
    engine::Ref<engine::Light> pointLight;  // the first light among its children
    engine::Ref<engine::Renderer> r;        // material 1 is the lamp glass

    void Start() override;
    void Update() override;
    void toggle();  // the switch's click, then the light on or off

    ENGINE_REFLECT(CottagePorchlight, FIELDS(isOn, lightSwitchSound, playerInRange, pointLight, r),
                   OPS(toggle))

private:
    void glass(float linearGlow);
};
