#pragma once
// A trigger volume that, the first time the player walks in, lifts the loose bodies around it,
// spins them, lets them hover, hurls them at the player and lets them fall. Four event lists
// mark the phases for the level's own extras. It fires once per scene load.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class ParanormalZone : public engine::Behaviour {
public:
    bool wasTriggered = false;  // never fires again once set
    bool getBodiesAutomaticaly = true;
    engine::LayerMask autodetectionMask{~(1u << 31)};
    engine::Ref<engine::Collider> autoSearchCollider;  // the zone's own collider when unset
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    std::string activatorTag = "Player";
    engine::LevelEvent onPlayerEnter, onStartEffect, onStartMoveToPlayer, onFinishMoveToPlayer;
    float delay = 0.5f;                                         // [s] entry to lift
    float floatingMinHeight = 1, floatingMaxHeight = 2;         // [m] above where each body lay
    float effectDrag = 2, effectAngularDrag = 2;                // [1/s] while the effect runs
    float floatingSpeed = 3;                                    // [1/s] gain of the hover pull
    float effectDuration = 2;                                   // [s] of hover
    float minRandomRotaion = 0, maxRandomRotation = 10;         // [N*m] the one spin torque
    float minMoveToPlayerSpeed = 5, maxMoveToPlayerSpeed = 10;  // [1/s] throw gain
    float moveToPlayerDuration = 1;                             // [s] of flight
    float verticalTargetShift = 1.4f;  // [m] above the player's origin, where the throw aims

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(ParanormalZone,
                   FIELDS(wasTriggered, getBodiesAutomaticaly, autodetectionMask,
                          autoSearchCollider, bodies, activatorTag, onPlayerEnter, onStartEffect,
                          onStartMoveToPlayer, onFinishMoveToPlayer, delay, floatingMinHeight,
                          floatingMaxHeight, effectDrag, effectAngularDrag, floatingSpeed,
                          effectDuration, minRandomRotaion, maxRandomRotation, minMoveToPlayerSpeed,
                          maxMoveToPlayerSpeed, moveToPlayerDuration, verticalTargetShift))

private:
    // One body of a run: where it hovers and the drags it gets back.
    struct Lifted {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 hoverTarget;
        float drag = 0, angularDrag = 0;
    };
    void gatherBodies();
    engine::Co Effect(engine::Ref<engine::Transform> activator);
    std::vector<Lifted> lift();
};
