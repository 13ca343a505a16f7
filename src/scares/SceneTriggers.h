#pragma once
// The one-shot triggers: volumes that change the scene when the player walks in, and mostly
// remove themselves after. The base takes only the player's colliders (tag "Player").
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class ScareTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(ScareTrigger)

protected:
    ScareTrigger() = default;
    ScareTrigger(const ScareTrigger&) = default;
    virtual void entered(engine::Collider& player) = 0;
    // Removes the trigger's own object when `on` (at the end of the frame).
    void goneIf(bool on);
};

// First entry: shows onl and onl1, hides offl, and is gone.
class Trigger2OnOff : public ScareTrigger {
public:
    engine::Ref<engine::GameObject> onl, onl1, offl;
    bool triggerEnter = false;

    ENGINE_REFLECT(Trigger2OnOff, BASE(ScareTrigger) FIELDS(onl, onl1, offl, triggerEnter))

protected:
    void entered(engine::Collider& player) override;
};

// First entry: AnimationObject's clip player plays, with its sound at its place.
class TriggerAnimation : public ScareTrigger {
public:
    engine::Ref<engine::GameObject> AnimationObject;
    engine::Ref<engine::AudioClip> AnimationSound;  // optional
    float Volume = 0.5f;
    bool isPlayed = false;

    ENGINE_REFLECT(TriggerAnimation,
                   BASE(ScareTrigger) FIELDS(AnimationObject, AnimationSound, Volume, isPlayed))

protected:
    void entered(engine::Collider& player) override;
};

// Sets every listed object's active state; gone after when selfDestroy.
class setActiveOnTriggerEnterI : public ScareTrigger {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToSet;
    bool active = true;
    bool selfDestroy = true;

    ENGINE_REFLECT(setActiveOnTriggerEnterI,
                   BASE(ScareTrigger) FIELDS(objectsToSet, active, selfDestroy))

protected:
    void entered(engine::Collider& player) override;
};

// Moves parentObject under parentTo (the scene root when unset); gone after when selfDestroy.
class setParentOnTriggerEnter : public ScareTrigger {
public:
    engine::Ref<engine::GameObject> parentObject, parentTo;
    bool selfDestroy = true;

    ENGINE_REFLECT(setParentOnTriggerEnter,
                   BASE(ScareTrigger) FIELDS(parentObject, parentTo, selfDestroy))

protected:
    void entered(engine::Collider& player) override;
};

// Every entry flips two objects: lightning on, the dark off, and back at the next entry.
class TriggerMolniya : public ScareTrigger {
public:
    engine::Ref<engine::GameObject> onl, offl;
    bool dclosed = true;  // the next entry shows onl

    ENGINE_REFLECT(TriggerMolniya, BASE(ScareTrigger) FIELDS(onl, offl, dclosed))

protected:
    void entered(engine::Collider& player) override;
};

// A pair of teleports, each the other's target: the first entered moves the player to the
// other and both are gone.
class Teleport : public ScareTrigger {
public:
    bool teleported = false;
    engine::Ref<Teleport> target;
    engine::Ref<engine::AudioClip> TeleportSaund;
    engine::Ref<engine::AudioSource> SaundTeleport;

    ENGINE_REFLECT(Teleport,
                   BASE(ScareTrigger) FIELDS(teleported, target, TeleportSaund, SaundTeleport))

protected:
    void entered(engine::Collider& player) override;
};
