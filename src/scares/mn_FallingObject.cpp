/*
 * Sorts collisions by relative speed: a hard one adds a random torque and plays a bounce sound, a
 * soft one may switch the collider off. Awake caches the body and audio source that the other
 * methods use. OnEnable clears motion and constraints and switches the collider back on, so the
 * object can fall again after being disabled.
 */
#include "scares/mn_FallingObject.h"

#include "platform/physics/Physics.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kSpin = 0.15f;              // of a random rotation's Euler angles [N*m]
constexpr float kMaxAngularVelocity = 100;  // [rad/s]
}  // namespace

void mn_FallingObject::Awake() {
    m_Rigidbody = GetComponent<Rigidbody>();
    m_Audio = GetComponent<AudioSource>();
    if (AudioSource* a = m_Audio.get()) {
        a->playOnAwake = false;
        a->dopplerLevel = 0;
    }
}

void mn_FallingObject::OnEnable() {
    if (Rigidbody* body = m_Rigidbody.get()) {
        body->setMaxAngularVelocity(kMaxAngularVelocity);
        body->setVelocity(Vector3::zero);
        body->setAngularVelocity(Vector3::zero);
        body->setConstraints(RigidbodyConstraints::None);
    }
    if (auto* c = GetComponent<Collider>()) c->setEnabled(true);
}

void mn_FallingObject::OnCollisionEnter(const Collision& c) {
    const float v = RandomF::value();
    if (c.relativeVelocity.magnitude() > kSoundSpeed) {
        if (Rigidbody* body = m_Rigidbody.get())
            body->AddRelativeTorque(RandomF::rotation().eulerAngles() *
                                    (v > 0.5f ? -kSpin : kSpin));
        knock();
    } else if (v > m_Persistence) {
        // With the default m_Persistence of 1 a draw from 0 to 1 can't exceed it; at 0.7 about 30%
        // of soft hits end here.
        if (auto* own = GetComponent<Collider>()) own->setEnabled(false);
    }
}

void mn_FallingObject::knock() {
    AudioSource* audio = m_Audio.get();
    if (m_BounceSounds.empty() || !audio) return;
    // Relies on the integer Range leaving out its upper bound: three sounds give index 0, 1 or 2.
    // The empty list has already returned above.
    const auto& pick = m_BounceSounds[size_t(RandomF::Range(0, int(m_BounceSounds.size())))];
    if (AudioClip* sound = pick.get()) {
        audio->pitch = Time::timeScale;
        audio->PlayOneShot(sound);
    }
}
