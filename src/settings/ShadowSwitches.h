#pragma once
// The shadow buttons and ShadowsMenu share two objects. Here the object left visible is the
// button for the other state: with shadows on, `ShadowOFF` shows and `ShadowON` hides. A button's
// tap gives the touch sound, sets the shadow distance, stores "shadow" and swaps the two;
// ShadowsMenu shows the stored state when it starts (any "shadow" but 0 is on).
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class ShadowSwitches : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ShadowON;   // the button that switches shadows on
    engine::Ref<engine::GameObject> ShadowOFF;  // the button that switches them off

    void showFor(bool shadowsOn);

    ENGINE_REFLECT(ShadowSwitches, FIELDS(ShadowON, ShadowOFF))

protected:
    ShadowSwitches() = default;
    ShadowSwitches(const ShadowSwitches&) = default;
};

class ShadowsMenu : public ShadowSwitches {
public:
    void Start() override;
    ENGINE_REFLECT(ShadowsMenu, BASE(ShadowSwitches))
};

class ShadowButton : public ShadowSwitches {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on a tap
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    void OnPointerDown() override;

    ENGINE_REFLECT(ShadowButton, BASE(ShadowSwitches), FIELDS(touchSound, Sound))

protected:
    explicit ShadowButton(bool on) : on_(on) {}
    ShadowButton(const ShadowButton&) = default;

private:
    bool on_;  // switches shadows on (60 m) rather than off
};

// clang-format off
class ShadowON  : public ShadowButton { public: ShadowON()  : ShadowButton(true) {}  ENGINE_REFLECT(ShadowON, BASE(ShadowButton)) };
class ShadowOFF : public ShadowButton { public: ShadowOFF() : ShadowButton(false) {} ENGINE_REFLECT(ShadowOFF, BASE(ShadowButton)) };
// clang-format on
