#pragma once
// A body that starts moving as it starts, its sound repeating every 20.8 s.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class TrupAnimatorON : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Trup;        // with an animator
    engine::Ref<engine::GameObject> ZvukSource;  // with an audio source
    engine::Ref<engine::AudioClip> playSound;

    void Start() override;

    ENGINE_REFLECT(TrupAnimatorON, FIELDS(Trup, ZvukSource, playSound))

private:
    engine::Co Sound(engine::AudioSource* source);
};
