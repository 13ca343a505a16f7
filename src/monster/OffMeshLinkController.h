#pragma once
// Crosses the off-mesh links its agent reaches along a scripted arc (the link's
// OffMeshLinkPath) instead of the platform's straight line: stops, turns towards the far end,
// then blends from where it stood onto the arc and follows it. The agent is switched off
// while the crossing moves the object.
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

class OffMeshLinkController : public engine::Behaviour {
public:
    float offMeshLinkTraverceSpeed = 1;    // [link lengths/s] before the speed curve
    float beforeLinkUsageDelay = 0.5f;     // [s] standing at the link before the turn
    float alignRatio = 5;                  // [1/s] the turn takes 1/alignRatio seconds
    engine::LevelEvent onBeforeLinkUsage;  // the agent has reached a link
    engine::LevelEvent onLinkUsage;        // the turn starts
    engine::LevelEvent onEndOfLinkUsage;   // the crossing is done
    // Speed factor over the crossing's progress (0 link start, 1 link end).
    engine::AnimationCurve traverceSpeedOverRatio = engine::AnimationCurve::Linear(0, 1, 1, 1);
    float lerpToLinkDuration = 0.25f;  // [progress] share over which it blends onto the arc
    engine::Ref<engine::NavMeshAgent> agent;

    bool crossing() const { return bool(crossing_); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    engine::Co TraverceLink();

    ENGINE_REFLECT(OffMeshLinkController,
                   FIELDS(offMeshLinkTraverceSpeed, beforeLinkUsageDelay, alignRatio,
                          onBeforeLinkUsage, onLinkUsage, onEndOfLinkUsage, traverceSpeedOverRatio,
                          lerpToLinkDuration, agent))

private:
    engine::Co Turn(engine::Vector3 towards);
    void setAgentEnabled(bool on);
    engine::Coroutine crossing_;
};
