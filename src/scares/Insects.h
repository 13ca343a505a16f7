#pragma once
// The insect swarm: a spawner keeps a number of insects on a floor rectangle, in line with its
// count and size while the level runs; each insect wanders, pauses in an idle animation or runs
// back and forth; a volume can wake the spawner when the player comes near.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

class Insects : public engine::Behaviour {
public:
    int TheNumberCockroach = 0;    // wanted
    float Size = 1;                // uniform scale
    bool SpawnEqualsSize = false;  // insects added later get Size too
    float SpeedMove = 0;           // [m/s] of every insect
    int Mode = 0;                  // 0 wander, 1 back and forth, 2 wander with replacement
    float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;            // [m] spawn points and walk targets
    std::vector<engine::Ref<engine::GameObject>> Cockroach;  // the live insects by index
    engine::Ref<engine::GameObject> CockroachPrefab;         // with an InsetChild
    int ZapTheNumberCockroach = 0;                           // the count last applied
    int rsz = 0;                                             // 1 once random sizes were applied
    float ZapSize = 0;                                       // the size last applied
    bool RandomSize = false;
    float MinSize = 0, MaxSize = 0;
    float TimeDestroy = 0;  // [s] between replacements in mode 2
    float tm = 0;           // [s] since the last replacement

    void Start() override;
    void Update() override;
    // A point of the rectangle at the given height.
    engine::Vector3 randomPoint(float height) const;

    ENGINE_REFLECT(Insects,
                   FIELDS(TheNumberCockroach, Size, SpawnEqualsSize, SpeedMove, Mode, MinX, MaxX,
                          MinZ, MaxZ, Cockroach, CockroachPrefab, ZapTheNumberCockroach, rsz,
                          ZapSize, RandomSize, MinSize, MaxSize, TimeDestroy, tm))

private:
    engine::GameObject* spawn(int index);
    void keepCount();
    void keepSize();
    void replaceOne();
    void scaleAll(float size);
    float randomSize() const { return engine::RandomF::Range(MinSize, MaxSize); }
};

// One insect: walks where its spawner's mode says, at its spawner's speed.
class InsetChild : public engine::Behaviour {
public:
    engine::Ref<Insects> _Insects;
    engine::Vector3 PosTarg, ZapStartPos, ZapEndPos;
    int Mode = 0;   // wander: 0 pick a target, 1 walking
    int mode2 = 0;  // back and forth: 0 pick points, 1 to the start point, 2 to the end point
    float SpeedRotate = 0;         // [1/s] turn rate towards the target
    float DistanceStop = 0;        // [m] arrival distance
    std::string NameParametrIdle;  // the animator's integer parameter
    std::string TagAnimationIdle;  // tag of the idle states
    int idleAnim = 0;
    engine::Ref<engine::Animator> _Animator;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    ENGINE_REFLECT(InsetChild,
                   FIELDS(_Insects, PosTarg, ZapStartPos, ZapEndPos, Mode, mode2, SpeedRotate,
                          DistanceStop, NameParametrIdle, TagAnimationIdle, idleAnim, _Animator))

private:
    void wander(const Insects& swarm, bool idling);
    void backAndForth(const Insects& swarm);
    // Turns towards the point and steps forward; true when within DistanceStop after.
    bool walkTo(engine::Vector3 point, const Insects& swarm);
};

// Wakes the spawner when the player enters.
class InsetCollider : public engine::Behaviour {
public:
    engine::Ref<Insects> _Insects;
    bool OnInsectsTrigger = false;
    std::string NameTagPlayer;

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(InsetCollider, FIELDS(_Insects, OnInsectsTrigger, NameTagPlayer))
};
