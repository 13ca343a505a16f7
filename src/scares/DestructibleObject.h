#pragma once
// A prop that breaks on a hard enough hit: its broken copy takes its place, with a sound.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class DestructibleObject : public engine::Behaviour {
public:
    float _destroyMagnitude = 0;                          // [N*s] of a contact's impulse
    engine::Ref<engine::GameObject> _destructiblePrefab;  // the broken object, a template
    engine::Ref<engine::AudioClip> _destructionSound;     // optional

    void OnCollisionEnter(const engine::Collision& c) override;
    // Hides the prop, puts the broken copy in its place and blows its pieces apart from `point`;
    // returns the copy (null without a template).
    engine::GameObject* ObjectExplosionImpact(engine::Vector3 point, float force, float radius);
    void SimpleDestroyObject();

    ENGINE_REFLECT(DestructibleObject,
                   FIELDS(_destroyMagnitude, _destructiblePrefab, _destructionSound),
                   OPS(SimpleDestroyObject))

private:
    engine::GameObject* spawnBroken();
};
