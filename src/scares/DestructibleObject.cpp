/*
 * Swaps a prop for its broken copy. A hard collision destroys the prop, while
 * ObjectExplosionImpact only deactivates it and pushes the pieces; both use spawnBroken for the
 * sound and the copy.
 */
#include "scares/DestructibleObject.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

void DestructibleObject::OnCollisionEnter(const Collision& c) {
    // A prop already being destroyed is skipped, so several contacts in one frame leave a single
    // copy.
    if (c.impulse.magnitude() < _destroyMagnitude || gameObject()->destroying()) return;
    spawnBroken();
    Destroy(gameObject());
}

GameObject* DestructibleObject::spawnBroken() {
    Transform& t = *transform();
    if (AudioClip* sound = _destructionSound.get()) {
        // The sound needs an object of its own, since a source on the prop would fall silent with
        // it.
        GameObject* crash = GameObject::Create(gameObject()->name() + " crash");
        crash->transform()->setPosition(t.position());
        auto* source = crash->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->PlayOneShot(sound);
        Destroy(crash, sound->length());
    }
    GameObject* broken = need(_destructiblePrefab);
    return broken ? Instantiate(broken, t.position(), t.rotation(), t.parent()) : nullptr;
}

GameObject* DestructibleObject::ObjectExplosionImpact(Vector3 point, float force, float radius) {
    gameObject()->SetActive(false);
    GameObject* copy = spawnBroken();
    if (!copy) return nullptr;
    for (Rigidbody* piece : copy->GetComponentsInChildren<Rigidbody>(true)) {
        piece->setUseGravity(true);
        // Kinematic bodies ignore forces, so this has to come before the explosion.
        piece->setIsKinematic(false);
        piece->AddExplosionForce(force, point, radius);
    }
    return copy;
}

void DestructibleObject::SimpleDestroyObject() {
    ObjectExplosionImpact(transform()->position(), 0, 0);
}
