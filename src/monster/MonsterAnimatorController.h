#pragma once
// Feeds the object's measured speed into the animation state machine, which blends idle, walk
// and run from it; nothing when the game is paused (frame time 0).
//
// | component                   | parameter               | how it is set                     |
// |-----------------------------|-------------------------|-----------------------------------|
// | `MonsterAnimatorController` | `velocityName`          | plainly, while the state machine  |
// |                             | ("Velocity")            | is active                         |
// | `AnimationController`       | "Speed"                 | damped, times speedFactorScaller  |
#include <optional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

// The speed [m/s] the object moved since `from`, or nothing in a paused frame.
std::optional<float> measuredSpeed(const engine::Transform& t, engine::Vector3 from);

class MonsterAnimatorController : public engine::Behaviour {
public:
    std::string velocityName = "Velocity";
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Vector3 previousPosition;

    void Start() override;
    void Update() override;

    ENGINE_REFLECT(MonsterAnimatorController,
                   FIELDS(velocityName, animator, agent, previousPosition))
};

class AnimationController : public engine::Behaviour {
public:
    static inline int SpeedHash = engine::Animator::StringToHash("Speed");
    engine::Ref<engine::Animator> animator;
    float crossFade = 0.5f;        // [s] of Play's cross-fade
    float speedDampTime = 0.2f;    // [s]
    float speedFactorScaller = 1;  // multiplies the measured speed
    engine::Vector3 previousPosition;

    void SetCrossFade(float seconds) { crossFade = seconds; }
    void Play(std::string stateName);

    void Start() override;
    void Update() override;

    ENGINE_REFLECT(AnimationController,
                   FIELDS(SpeedHash, animator, crossFade, speedDampTime, speedFactorScaller,
                          previousPosition),
                   OPS(SetCrossFade, Play))
};
