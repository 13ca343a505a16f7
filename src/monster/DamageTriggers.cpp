/*
 * Turns trigger callbacks into hits: a handler filters the collider through ignored(), then
 * SendThePain settles the amount, plays the subclass's hurtSound() and messages the victim. Damage
 * keeps the last amount dealt.
 */
#include "monster/DamageTriggers.h"

#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"

using namespace engine;

bool DamageVolume::ignored(const Collider* other) const {
    return !other || ignoreMask.contains(other->gameObject()->layer());
}

void DamageVolume::SendThePain(Collider* other) {
    if (!other) return;
    Damage = VaryDamage ? RandomF::Range(DamageLow, DamageHigh) : DamageHigh;
    hurtSound();
    // Sent by method name; DontRequireReceiver lets objects without such a method pass quietly.
    other->gameObject()->SendMessage(DamageMethodName, Damage,
                                     SendMessageOptions::DontRequireReceiver);
}

void Trigger_Damage::Start() {
    if (!m_Audio) m_Audio = GetComponent<AudioSource>();
}

void Trigger_Damage::hurtSound() {
    if (m_DamageSounds.empty()) return;
    AudioSource* audio = need(m_Audio);
    if (!audio) return;
    // Scaled by game time, so slow motion lowers the sound: at timeScale 0.5 the default range 1
    // to 1.5 becomes 0.5 to 0.75.
    audio->pitch = RandomF::Range(SoundDamagePitch.x, SoundDamagePitch.y) * Time::timeScale;
    AudioClip* clip = m_DamageSounds[size_t(RandomF::Range(0, int(m_DamageSounds.size())))].get();
    if (clip) audio->PlayOneShot(clip);
}

void Trigger_Damage::OnTriggerEnter(Collider* other) {
    if (!ignored(other)) SendThePain(other);
}

void Trigger_Damage::OnTriggerStay(Collider* other) {
    if (!ignored(other)) SendThePain(other);
}

void Trigger_Damage1::distort(bool on) {
    if (GameObject* camera = need(PlayerCamera))
        if (auto* drunk = camera->GetComponent<DrunkVisionEffect>()) drunk->setEnabled(on);
    setActive(Serdce, on);
}

void Trigger_Damage1::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // The ignored layers spare the player only the hit; the distortion below starts all the same.
    if (!ignored(other)) SendThePain(other);
    distort(true);
}

void Trigger_Damage1::OnTriggerStay(Collider* other) {
    if (!ignored(other)) SendThePain(other);
}

void Trigger_Damage1::OnTriggerExit(Collider*) {
    distort(false);
}
