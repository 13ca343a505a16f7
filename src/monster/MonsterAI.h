#pragma once
// The monster's brain. It senses the world only through its sensors and its health, and each
// reaction replaces what the monster does with a new timed sequence: patrol between waypoints,
// investigate a sound, chase and strike a target it sees, search for one it lost, back off
// after a strike, flee to the farthest waypoint when its health is low. Strikes go to the
// target's first-person damage handler; `onHit` tells the level (animation, sound).
//
// With --trace every change of action is a line "ai PATH ACTION".
#include <functional>
#include <string>
#include <vector>

#include "monster/AudioSensor.h"
#include "monster/DamageSensor.h"
#include "monster/Destructable.h"
#include "monster/TouchSensor.h"
#include "monster/VisualSensor.h"
#include "monster/Waypoint.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace AI {

enum class WaypointMovementType { Random = 0, Circular = 1, PingPong = 2 };

class MonsterAI : public engine::Behaviour {
public:
    using Target = engine::Ref<Sensors::SensorDataProvider>;
    using Variation = std::function<float()>;  // sideways speed [m/s], + to the right
    using Callback = std::function<void()>;

    bool canAttack = true;
    float initialSpeed = 0;  // [m/s] the agent's walking speed, taken when enabled
    int currentWaypoint = 0;
    int indexDirection = 1;
    // ---- level data ----
    WaypointMovementType movementType = WaypointMovementType::Random;
    int moveAfterInvisibleMinCount = 2;      // random legs after a search, inclusive
    int moveAfterInvisibleMaxCount = 4;      // exclusive
    float moveAfterInvisibleMinTime = 0.5f;  // [s] of one such leg
    float moveAfterInvisibleMaxTime = 0.5f;  // [s]
    engine::LevelEvent onHit;                // at the start of every real strike
    float minPatroolDelay = 1;               // [s] pause at a waypoint
    float presuitEndDelay = 2;               // [s] still heading for a target lost from sight
    float invisibleStoppingDistance = 0.2f;  // [m] while the target is not seen
    float visibleStoppingDistance = 2.5f;    // [m] while it is
    float maxPatroolDelay = 5;               // [s]
    bool retreatAfterHit = true;             // back off after a strike or a touch
    float damageDelay = 0.2f;                // [s] from the start of a strike to its damage
    float damage = 0;                        // health points one strike deals
    float patroolingVariation = 1;           // [m/s] widest weave on patrol
    float presuitAdditionalSpeed = 2;        // [m/s] added while chasing and backing off
    float pursuitVariation = 4;              // [m/s] widest weave while chasing
    float retreatMinTime = 1;                // [s]
    float retreatMaxTime = 3;                // [s]
    float attackDistance = 1;                // [m] reach of a strike; arrival of every move
    float resumeMovingAfterAttackTime = 1;   // [s] standing still after a strike landed
    float panicHealth = 30;                  // health points under which it flees
    float minimumAttackDelay = 2;            // [s] strike cool-down
    std::vector<engine::Ref<Waypoint>> localWaypoints;  // own route; empty: the level's
    // ---- state ----
    bool runningAway = false;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Coroutine currentAction;
    engine::Ref<Decorations::Destructable> destructable;
    engine::Ref<Sensors::VisualSensor> visualSensor;

    // ---- sequences ----
    void StartAction(const char* action, engine::Co sequence);
    engine::Co Patrool(float time, Callback onEnd, bool simplePatrool, bool forceRandom);
    engine::Co MoveToTarget(Target provider, float stopingDistance, Variation variation,
                            Callback onReached);
    engine::Co MoveToPoint(engine::Vector3 point, float stopingDistance, Variation variation,
                           Callback onReached, float maxTime);
    engine::Co MoveAround(Callback onEnd);
    engine::Co RunAway();
    engine::Co DoApplyDamage(Target provider, Callback onApplied);
    engine::Co Attack(Target sensorData);
    engine::Co WaitAndAttack(Target sensorData);
    engine::Co OnInvisible(Target provider);
    void AllowToAttack() { canAttack = true; }
    void StartRunning();

    // ---- reactions ----
    void OnBecomeVisible(Sensors::VisualSensorDataProvider* provider);
    void OnBecomeInvisible(Sensors::VisualSensorDataProvider* provider);
    void OnHearSomething(Sensors::AudioSensorDataProvider* provider);
    void OnTouch(Sensors::TouchSensorDataProvider* provider);
    void OnDamage(Sensors::DamageSensorDataProvider* provider);
    void OnDamage(float damage, engine::Vector3 direction);

    // ---- waypoints and weaving ----
    Waypoint* GetNextWaypoint(bool forceRandom);
    Waypoint* GetRandomWaypoint();
    void Variate(const Variation& variation);

    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(MonsterAI,
                   FIELDS(canAttack, initialSpeed, currentWaypoint, indexDirection, movementType,
                          moveAfterInvisibleMinCount, moveAfterInvisibleMaxCount,
                          moveAfterInvisibleMinTime, moveAfterInvisibleMaxTime, onHit,
                          minPatroolDelay, presuitEndDelay, invisibleStoppingDistance,
                          visibleStoppingDistance, maxPatroolDelay, retreatAfterHit, damageDelay,
                          damage, patroolingVariation, presuitAdditionalSpeed, pursuitVariation,
                          retreatMinTime, retreatMaxTime, attackDistance,
                          resumeMovingAfterAttackTime, panicHealth, minimumAttackDelay,
                          localWaypoints, runningAway, agent, destructable, visualSensor),
                   OPS(AllowToAttack))

private:
    void Patrol();  // the endless simple patrol, as the action
    void Investigate(engine::Vector3 heard);
    void startAttack(Target target);
    bool healthAtMost(float points) const;
    bool healthBelow(float points) const;
    bool completePathTo(engine::Vector3 point) const;
    void follow(engine::Vector3 target);
    Variation weave(float widest, float share) const;
    void reportMissingParts() const;
    void listen(bool on);

    // The sensors whose events it listens to while enabled.
    engine::Ref<Sensors::AudioSensor> audioSensor_;
    engine::Ref<Sensors::TouchSensor> touchSensor_;
    engine::Ref<Sensors::DamageSensor> damageSensor_;
    bool warnedNoWaypoints_ = false;
};

}  // namespace AI

ENGINE_ENUM_NAMES(AI::WaypointMovementType, Random, Circular, PingPong)
