#pragma once
// Volumes that hurt what is inside: each hit sends DamageMethodName with the damage to the
// victim's object (on the player, the first-person damage handler's "Damage"), once on entry
// and again every physics step while it stays. Colliders on the ignored layers are spared.
//
// | member            | enters                          | stays      | leaves                  |
// |-------------------|---------------------------------|------------|-------------------------|
// | `Trigger_Damage`  | hit, with a hurt sound          | hit, sound | nothing                 |
// | `Trigger_Damage1` | the player only: hit, then the  | hit        | anything: distortion    |
// |                   | drunk distortion and heartbeat  |            | and heartbeat off       |
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class DamageVolume : public engine::Behaviour {
public:
    float DamageHigh = 0.01f;  // [health points] per hit, and the damage when not varied
    float DamageLow = 0.001f;  // [health points]
    float Damage = 0;          // of the latest hit
    std::string DamageMethodName = "Damage";
    bool VaryDamage = true;           // draw each hit in [DamageLow, DamageHigh]
    engine::LayerMask ignoreMask{0};  // layers that are not hurt

    // One hit on what the collider belongs to.
    void SendThePain(engine::Collider* other);

    ENGINE_REFLECT(DamageVolume,
                   FIELDS(DamageHigh, DamageLow, Damage, DamageMethodName, VaryDamage, ignoreMask))

protected:
    DamageVolume() = default;
    DamageVolume(const DamageVolume&) = default;
    bool ignored(const engine::Collider* other) const;
    virtual void hurtSound() {}
};

class Trigger_Damage : public DamageVolume {
public:
    engine::Ref<engine::AudioSource> m_Audio;
    std::vector<engine::Ref<engine::AudioClip>> m_DamageSounds;  // one at random per hit
    engine::Vector2 SoundDamagePitch{1, 1.5f};                   // pitch range

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    ENGINE_REFLECT(Trigger_Damage, BASE(DamageVolume),
                   FIELDS(m_Audio, m_DamageSounds, SoundDamagePitch))

private:
    void hurtSound() override;
};

class Trigger_Damage1 : public DamageVolume {
public:
    engine::Ref<engine::GameObject> Serdce;        // the heartbeat, shown while inside
    engine::Ref<engine::GameObject> PlayerCamera;  // carries the drunk distortion

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    ENGINE_REFLECT(Trigger_Damage1, BASE(DamageVolume), FIELDS(Serdce, PlayerCamera))

private:
    void distort(bool on);
};
