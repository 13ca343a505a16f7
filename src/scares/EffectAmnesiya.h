#pragma once
// A fit of dizziness on the player's view: half a second after AmnesiaON the drunk-vision filter
// comes on with a hard shake and the fit sound for 1.5 s, then the calm sound. A second call
// during a fit cuts the first one's end short and starts a new 1.5 s.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class EffectAmnesiya : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PlayerCamera;  // the first-person camera and its filter
    engine::Ref<engine::AudioSource> SaundEffect;  // plays both clips
    engine::Ref<engine::AudioClip> Zvuk, Zvuk2;    // calm, fit

    void AmnesiaON();
    void EffectON();
    void AmnesiaOFF();  // calms the shake; the filter is left to its own fit
    engine::Co AmnesiaONC();
    engine::Co AmnesiaONCEffect();
    engine::Co AmnesiaOFFC();

    ENGINE_REFLECT(EffectAmnesiya, FIELDS(PlayerCamera, SaundEffect, Zvuk, Zvuk2),
                   OPS(AmnesiaON, EffectON, AmnesiaOFF, AmnesiaONC, AmnesiaONCEffect, AmnesiaOFFC))

private:
    void calm();
};
