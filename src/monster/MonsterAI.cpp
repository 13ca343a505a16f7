/*
 * Runs the monster as one action at a time: sensor events and damage arrive in the reaction
 * methods, which hand a coroutine to StartAction, and that stops what ran before. Sequences chain
 * through callbacks, so a finished chase leads to a strike, while searches, flights and retreats
 * end in Patrol(). Two flags are shared between them: runningAway makes several reactions hold
 * back during a flight or retreat, and canAttack spaces out the strikes.
 */
#include "monster/MonsterAI.h"

#include "platform/core/Observe.h"
#include "platform/fps/PlayerDamageHandler.h"

using namespace engine;
using namespace Sensors;

namespace AI {

namespace {

double now() {
    return Time::time;
}

float distance(const Transform* a, Vector3 b) {
    return Vector3::Distance(a->position(), b);
}

}  // namespace

// ---- lifecycle ----

void MonsterAI::OnEnable() {
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        a->setEnabled(true);
        initialSpeed = a->speed;
    }
    destructable = GetComponent<Decorations::Destructable>();
    visualSensor = GetComponentInChildren<VisualSensor>();
    audioSensor_ = GetComponentInChildren<AudioSensor>();
    touchSensor_ = GetComponentInChildren<TouchSensor>();
    damageSensor_ = GetComponent<DamageSensor>();
    // Comes after the lookups, because listen() passes over parts that were not found, and before
    // Patrol(), so that even the first action can be interrupted.
    listen(true);
    reportMissingParts();
    if (agent) Patrol();
}

void MonsterAI::OnDisable() {
    currentAction = {};
    if (NavMeshAgent* a = agent.get()) {
        a->speed = initialSpeed;  // enabled again, it must not take a chase speed as its own
        a->setEnabled(false);
    }
    listen(false);
    StopAllCoroutines();
    observe::trace("ai", gameObject()->path() + " Disabled");
}

// Adds or removes every listener, in pairs, so enabling again never doubles a reaction.
void MonsterAI::listen(bool on) {
    auto hook = [&](auto& event, auto method) {
        if (on)
            event.code.add(this, method);
        else
            event.code.remove(this, method);
    };
    using Hurt = void (MonsterAI::*)(float, Vector3);
    using Hit = void (MonsterAI::*)(DamageSensorDataProvider*);
    // OnDamage has two overloads; the casts pick the one with amount and position for health, and
    // the one with a provider for the sensor.
    if (auto* d = destructable.get()) hook(d->OnDamage(), Hurt(&MonsterAI::OnDamage));
    if (auto* v = visualSensor.get()) {
        hook(v->OnBecomeInvisible(), &MonsterAI::OnBecomeInvisible);
        hook(v->OnBecomeVisible(), &MonsterAI::OnBecomeVisible);
    }
    if (auto* a = audioSensor_.get()) hook(a->OnDetected(), &MonsterAI::OnHearSomething);
    if (auto* t = touchSensor_.get()) hook(t->OnTouchStart(), &MonsterAI::OnTouch);
    if (auto* s = damageSensor_.get()) hook(s->OnDamage(), Hit(&MonsterAI::OnDamage));
}

void MonsterAI::reportMissingParts() const {
    const std::string who = gameObject()->path() + ": MonsterAI ";
    if (!agent) Log::error(who + "has no NavMeshAgent on its object; it stands still");
    std::string senseless;
    if (!visualSensor) senseless += " VisualSensor";
    if (!audioSensor_) senseless += " AudioSensor";
    if (!touchSensor_) senseless += " TouchSensor";
    if (!damageSensor_) senseless += " DamageSensor";
    if (!senseless.empty()) Log::warning(who + "senses nothing through the missing" + senseless);
    if (damage <= 0) Log::warning(who + "has damage 0; its strikes hurt nobody");
}

// ---- actions ----

void MonsterAI::StartAction(const char* action, Co sequence) {
    // Stops every coroutine of this component, not just currentAction, so a strike still waiting
    // out its damageDelay is dropped without dealing damage.
    StopAllCoroutines();
    observe::trace("ai", gameObject()->path() + " " + action);
    currentAction = StartCoroutine(std::move(sequence));
}

void MonsterAI::Patrol() {
    StartAction("Patrool", Patrool(-1, nullptr, true, false));
}

void MonsterAI::Investigate(Vector3 heard) {
    // The final 0 means no time limit; arrival and a lost path both lead back to Patrol().
    StartAction("MoveToPoint", MoveToPoint(
                                   heard, attackDistance, nullptr, [this] { Patrol(); }, 0));
}

void MonsterAI::startAttack(Target target) {
    StartAction("Attack", Attack(std::move(target)));
}

// Backs off between waypoints at chase speed for a random time, by default 1 to 3 s, then walks
// back to where the retreat began and patrols from there.
void MonsterAI::StartRunning() {
    runningAway = true;
    const Vector3 from = transform()->position();
    StartAction("StartRunning",
                Patrool(
                    RandomF::Range(retreatMinTime, retreatMaxTime),
                    [this, from] {
                        // Cleared before the way back, so the monster can react to targets again
                        // while returning.
                        runningAway = false;
                        StartAction("MoveToPoint",
                                    MoveToPoint(
                                        from, attackDistance, nullptr, [this] { Patrol(); }, 0));
                    },
                    false, false));
}

// ---- sequences ----

Co MonsterAI::Patrool(float time, Callback onEnd, bool simplePatrool, bool forceRandom) {
    NavMeshAgent* a = agent.get();
    if (!a) co_return;
    a->speed = simplePatrool ? initialSpeed : initialSpeed + presuitAdditionalSpeed;
    // A negative time patrols without end and 0 skips the loop. A positive time is tested only
    // between legs, and each leg gets the full time as its own limit: with 3 s, a leg begun at 2.5
    // s may last until 5.5 s.
    const double deadline = now() + time;
    while (time < 0 || (time > 0 && now() < deadline)) {
        VisualSensor* eyes = visualSensor.get();
        // Asked before each leg, so a target that was already in view when the patrol began is
        // attacked too.
        if (eyes && eyes->VisibleCount() > 0 && !runningAway) {
            startAttack(eyes->GetVisible(0));
            if (onEnd) onEnd();
            co_return;
        }
        Waypoint* next = Waypoint::WaypointsCount() > 0 ? GetNextWaypoint(forceRandom) : nullptr;
        // Having no waypoint does not end the patrol: it asks again next frame, so waypoints that
        // appear later are used. The warning is logged once per component.
        if (!next) {
            if (Waypoint::WaypointsCount() == 0 && !std::exchange(warnedNoWaypoints_, true))
                Log::warning(gameObject()->path() +
                             ": MonsterAI finds no Waypoint in the level; it stands still");
            co_await nextFrame();
            continue;
        }
        if (simplePatrool) co_await wait(RandomF::Range(minPatroolDelay, maxPatroolDelay));
        // The leg is awaited in place: the same as running it beside the patrol and waiting
        // for its end, since every change of action stops both together.
        Co leg = MoveToPoint(next->transform()->position(), attackDistance,
                             weave(patroolingVariation, 0.1f), nullptr, time);
        co_await leg;
        co_await nextFrame();
    }
    if (onEnd) onEnd();
}

// onReached means that the move is over, not that the point was reached: it also runs when there
// is no complete path, the path is lost or a positive maxTime is up. Without an agent at the start
// it is not called.
Co MonsterAI::MoveToPoint(Vector3 point, float stopingDistance, Variation variation,
                          Callback onReached, float maxTime) {
    auto reached = [&] {
        if (onReached) onReached();
    };
    NavMeshAgent* a = agent.get();
    if (!a) co_return;
    a->Resume();
    a->SetDestination(point);
    const double deadline = now() + maxTime;
    // Asked of the NavMesh directly, since the agent's own path may still be pending; without a
    // complete path the move is over at once.
    if (!completePathTo(point)) {
        reached();
        co_return;
    }
    for (;;) {
        // Fetched again each frame, as the agent may be gone since the last one. Its path status
        // counts only once planning is finished.
        a = agent.get();
        bool lostPath =
            !a || (!a->pathPending() && a->pathStatus() != NavMeshPathStatus::PathComplete);
        if (distance(transform(), point) <= stopingDistance || lostPath ||
            (maxTime > 0 && now() > deadline)) {
            reached();
            co_return;
        }
        Variate(variation);
        co_await nextFrame();
    }
}

Co MonsterAI::MoveToTarget(Target provider, float stopingDistance, Variation variation,
                           Callback onReached) {
    NavMeshAgent* a = agent.get();
    // A missing target or agent, or a refused destination below, ends the chase without calling
    // onReached.
    if (!provider || !a) co_return;
    a->Resume();
    if (!a->SetDestination(provider->transform()->position())) co_return;
    // A path being planned counts as one: the agent plans after this frame's Update.
    auto hasPath = [this] { return agent && (agent->hasPath() || agent->pathPending()); };
    while (provider && hasPath() &&
           distance(transform(), provider->transform()->position()) > stopingDistance) {
        follow(provider->transform()->position());
        Variate(variation);
        co_await nextFrame();
    }
    // Also reached when the path is lost short of the target, which is why DoApplyDamage measures
    // the distance again.
    if (provider && onReached) onReached();
}

Co MonsterAI::MoveAround(Callback onEnd) {
    const int legs = RandomF::Range(moveAfterInvisibleMinCount, moveAfterInvisibleMaxCount);
    for (int i = 0; i < legs; ++i) {
        // Patrool pauses before it moves, by default 1 to 5 s, which outlasts the default 0.5 s
        // limit. Each of the 2 or 3 rounds is therefore one pause and one move of at most 0.5 s.
        Co leg = Patrool(RandomF::Range(moveAfterInvisibleMinTime, moveAfterInvisibleMaxTime),
                         nullptr, true, true);
        co_await leg;
    }
    if (onEnd) onEnd();
}

// Flees to the level waypoint farthest from the monster, ignoring its own route in localWaypoints.
// The flag is raised before the search, which takes a frame per waypoint.
Co MonsterAI::RunAway() {
    runningAway = true;
    // Lower than any distance, so the first existing waypoint is accepted even at 0 m.
    float bestDistance = std::numeric_limits<float>::lowest();
    Ref<Waypoint> best;
    // One waypoint a frame, while the monster may still be moving.
    for (int i = 0; i < Waypoint::WaypointsCount(); ++i) {
        Waypoint* w = Waypoint::GetWaypoint(i);
        if (!w) continue;
        float d = distance(transform(), w->transform()->position());
        if (d > bestDistance) {
            bestDistance = d;
            best = w;
        }
        co_await nextFrame();
    }
    auto arrived = [this] {
        // Must precede Patrol(), which overlooks visible targets while the flag is set.
        runningAway = false;
        Patrol();
    };
    if (!best) {  // nowhere to flee to
        arrived();
        co_return;
    }
    Co flight = MoveToPoint(best->transform()->position(), attackDistance, nullptr, arrived, 0);
    co_await flight;
}

// Carries out one strike: stop, raise onHit, wait, then hurt the target if it is still in reach.
// onApplied runs after a hit, after a miss and when the cool-down forbids the strike, so the
// caller can always go on to its next action.
Co MonsterAI::DoApplyDamage(Target provider, Callback onApplied) {
    auto applied = [&] {
        if (onApplied) onApplied();
    };
    if (!canAttack) {
        applied();
        co_return;
    }
    canAttack = false;
    // The cool-down counts from the start of the strike, not from its damage.
    Invoke("AllowToAttack", minimumAttackDelay);
    if (agent) agent->Stop();
    observe::trace("ai", gameObject()->path() + " DoApplyDamage");
    onHit.Invoke();
    co_await wait(damageDelay);
    // The target may have moved off or vanished during damageDelay; a miss skips the standstill
    // that follows a landed strike.
    if (!provider || distance(transform(), provider->transform()->position()) > attackDistance) {
        applied();
        if (agent) agent->Resume();
        co_return;
    }
    // Looked up on the target's object and its children; a target without a handler takes no
    // damage, but the monster still stands still afterwards.
    auto* handler = provider->gameObject()->GetComponentInChildren<PlayerDamageHandler>();
    if (handler && damage > 0) handler->ApplyDamage({damage, transform(), DamageType::Unspecified});
    co_await wait(resumeMovingAfterAttackTime);
    if (agent) agent->Resume();
    applied();
}

Co MonsterAI::Attack(Target sensorData) {
    if (agent) agent->speed = initialSpeed + presuitAdditionalSpeed;
    Co chase =
        MoveToTarget(sensorData, attackDistance, weave(pursuitVariation, 0.5f), [this, sensorData] {
            // No null check is needed here: MoveToTarget calls back only while the target exists.
            Vector3 at = sensorData->transform()->position();
            // Levelled to the monster's own height, so LookAt turns it without tilting it up or
            // down.
            at.y = transform()->position().y;
            transform()->LookAt(at);
            // Runs beside the chase instead of replacing it; the next action is chosen only when
            // the strike reports back.
            StartCoroutine(DoApplyDamage(sensorData, [this, sensorData] {
                if (retreatAfterHit)
                    StartRunning();
                else
                    StartAction("WaitAndAttack", WaitAndAttack(sensorData));
            }));
        });
    co_await chase;
}

Co MonsterAI::WaitAndAttack(Target sensorData) {
    // With the default times a landed strike takes 0.2 s plus 1 s, so the next chase starts about
    // 3.2 s after the strike began, when the 2 s cool-down is over.
    co_await wait(minimumAttackDelay);
    startAttack(sensorData);
}

// For presuitEndDelay the monster keeps following the target's real position although it is out of
// sight; after that it searches, or patrols if the target is gone or cannot be reached.
Co MonsterAI::OnInvisible(Target provider) {
    const double start = now();
    while (now() - start <= presuitEndDelay) {
        if (provider) follow(provider->transform()->position());
        co_await nextFrame();
    }
    if (!provider || !completePathTo(provider->transform()->position())) {
        Patrol();
        co_return;
    }
    // The position is read once, so the search heads for where the target was when the delay
    // ended.
    Co search = MoveToPoint(
        provider->transform()->position(), attackDistance, nullptr,
        [this] { StartAction("MoveAround", MoveAround([this] { Patrol(); })); }, 0);
    co_await search;
}

// ---- reactions ----

bool MonsterAI::healthAtMost(float points) const {
    // Without a Destructable both health tests are false, so such a monster does not panic. At
    // exactly panicHealth, 30 by default, this one holds and healthBelow does not.
    return destructable && destructable->HealthAmount() <= points;
}

bool MonsterAI::healthBelow(float points) const {
    return destructable && destructable->HealthAmount() < points;
}

void MonsterAI::OnBecomeVisible(VisualSensorDataProvider* provider) {
    if (agent) agent->stoppingDistance = visibleStoppingDistance;
    if (healthAtMost(panicHealth)) {
        // A flight already under way is left alone instead of starting its waypoint search again.
        if (!runningAway) StartAction("RunAway", RunAway());
        return;
    }
    startAttack(provider);
}

void MonsterAI::OnBecomeInvisible(VisualSensorDataProvider* provider) {
    // Losing sight of the target must not replace a flight or retreat with a search.
    if (runningAway) return;
    if (agent) agent->stoppingDistance = invisibleStoppingDistance;
    StartAction("OnInvisible", OnInvisible(provider));
}

void MonsterAI::OnHearSomething(AudioSensorDataProvider* provider) {
    if (healthBelow(panicHealth)) {
        StartAction("RunAway", RunAway());
        return;
    }
    if (runningAway || !provider) return;
    Vector3 heard = provider->transform()->position();
    // Either way the sound replaces the current action; one that cannot be reached sends the
    // monster back on patrol.
    if (completePathTo(heard))
        Investigate(heard);
    else
        Patrol();
}

void MonsterAI::OnTouch(TouchSensorDataProvider* provider) {
    if (retreatAfterHit) {
        if (!runningAway) StartRunning();
        return;
    }
    startAttack(provider);
}

void MonsterAI::OnDamage(DamageSensorDataProvider* provider) {
    if (!runningAway) startAttack(provider);
}

void MonsterAI::OnDamage(float, Vector3) {
    if (!destructable) return;
    // Destructable lowers the health before it raises the event, so this is the value after the
    // hit. At zero the component disables itself, and OnDisable stops its actions and listeners.
    if (Mathf::Approximately(destructable->HealthAmount(), 0))
        setEnabled(false);
    else if (healthBelow(panicHealth))
        StartAction("RunAway", RunAway());
}

// ---- waypoints and weaving ----

Waypoint* MonsterAI::GetRandomWaypoint() {
    // Destroyed entries go first, so a route whose waypoints are all gone falls back to the
    // level's.
    std::erase_if(localWaypoints, [](const Ref<Waypoint>& w) { return !w; });
    if (!localWaypoints.empty())
        return localWaypoints[size_t(RandomF::Range(0, int(localWaypoints.size())))].get();
    return Waypoint::GetWaypoint(RandomF::Range(0, Waypoint::WaypointsCount()));
}

Waypoint* MonsterAI::GetNextWaypoint(bool forceRandom) {
    if (forceRandom || movementType == WaypointMovementType::Random) return GetRandomWaypoint();
    std::erase_if(localWaypoints, [](const Ref<Waypoint>& w) { return !w; });
    const int count =
        localWaypoints.empty() ? Waypoint::WaypointsCount() : int(localWaypoints.size());
    if (movementType == WaypointMovementType::Circular) {
        // Steps before it returns: with 3 waypoints and the index at 0, the visits are 1, 2, 0, 1.
        currentWaypoint = currentWaypoint + 1 < count ? currentWaypoint + 1 : 0;
    } else {
        // Turns at the ends without visiting them twice: with 3 waypoints from index 0, the visits
        // are 1, 2, 1, 0, 1.
        currentWaypoint += indexDirection;
        if (currentWaypoint < 0) {
            currentWaypoint = 1;
            indexDirection = 1;
        } else if (currentWaypoint >= count) {
            currentWaypoint -= 2;
            indexDirection = -1;
        }
    }
    if (localWaypoints.empty()) return Waypoint::GetWaypoint(currentWaypoint);
    // The index can lie outside a list that has shrunk, such as 3 with two entries left; on null
    // Patrool waits a frame and asks again.
    if (currentWaypoint < 0 || currentWaypoint >= count) return nullptr;
    return localWaypoints[size_t(currentWaypoint)].get();
}

MonsterAI::Variation MonsterAI::weave(float widest, float share) const {
    // A random phase, so that monsters do not sway in step.
    const float r = float(RandomF::Range(-100, 100));
    return [this, widest, share, r] {
        float remaining = agent ? agent->remainingDistance() : 0;
        // The sway narrows towards the destination: in a chase, with share 0.5 and a widest of 4,
        // 20 m left allows 4 m/s to either side and 2 m only 1 m/s.
        return std::sin(float(now()) + r) * std::min(remaining * share, widest);
    };
}

void MonsterAI::Variate(const Variation& variation) {
    NavMeshAgent* a = agent.get();
    if (!variation || !a) return;
    // Perpendicular to the direction of travel; an agent at rest has none, so the offset is zero
    // and no step is made.
    Vector3 side = Vector3::Cross(transform()->up(), a->velocity()).normalized();
    Vector3 offset = side * variation() * Time::deltaTime;
    if (offset == Vector3::zero) return;
    NavMeshHit hit;
    // Raycast returns true when an edge of the NavMesh is in the way, so the sidestep is made only
    // where the line is clear.
    if (!NavMesh::Raycast(transform()->position() + offset, a->nextPosition(), hit,
                          NavMesh::AllAreas))
        a->Move(offset);
}

// Heads for a moving target; a step that small would only make the agent plan the same path.
void MonsterAI::follow(Vector3 target) {
    constexpr float kReplan = 0.1f;  // [m] the target moves at least this before a new plan
    NavMeshAgent* a = agent.get();
    if (a && Vector3::Distance(a->destination(), target) >= kReplan) a->SetDestination(target);
}

bool MonsterAI::completePathTo(Vector3 point) const {
    NavMeshPath path;
    // CalculatePath may also succeed with a partial path that stops short of the point, so the
    // status is tested as well.
    return NavMesh::CalculatePath(transform()->position(), point, NavMesh::AllAreas, path) &&
           path.status() == NavMeshPathStatus::PathComplete;
}

}  // namespace AI
