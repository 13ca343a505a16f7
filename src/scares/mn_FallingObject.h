#pragma once
// A prop that tumbles and knocks when it falls: a hard hit (faster than 2 m/s) gives it a random
// spin and a bounce sound at the game's time scale as pitch.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

class mn_FallingObject : public engine::Behaviour {
public:
    static constexpr float kSoundSpeed = 2;  // [m/s] relative speed a hit must exceed
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::AudioSource> m_Audio;
    float m_Persistence = 1;  // a soft hit drawing above this switches the collider off
    std::vector<engine::Ref<engine::AudioClip>> m_BounceSounds;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    ENGINE_REFLECT(mn_FallingObject, FIELDS(m_Rigidbody, m_Audio, m_Persistence, m_BounceSounds))

private:
    void knock();
};
