#pragma once
// The lamp switch: `Picap` turns the lamp on or off, with a sound and no animation; its tap
// collider rests for 0.3 s meanwhile.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class LampaConfig : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LampRoot;      // its audio source plays the sounds
    engine::Ref<engine::GameObject> LampOFFpicap;  // the tap collider
    bool lampclose = true;                         // the lamp is off
    engine::Ref<engine::AudioClip> openSound, closeSound;
    float openvolum = 1, closevolum = 1;  // [0..1]
    engine::Ref<engine::GameObject> LampOFF, LampON;

    static constexpr float kRest = 0.3f;  // [s] before the switch answers again

    void Picap();

    ENGINE_REFLECT(LampaConfig,
                   FIELDS(LampRoot, LampOFFpicap, lampclose, openSound, closeSound, openvolum,
                          closevolum, LampOFF, LampON),
                   OPS(Picap))

private:
    engine::Co turn(bool on);
};
