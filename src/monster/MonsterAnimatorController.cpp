#include "monster/MonsterAnimatorController.h"

using namespace engine;

std::optional<float> measuredSpeed(const Transform& t, Vector3 from) {
    if (Time::deltaTime == 0) return std::nullopt;
    return Vector3::Distance(t.position(), from) / Time::deltaTime;
}

void MonsterAnimatorController::Start() {
    animator = GetComponentInChildren<Animator>();
    agent = GetComponent<NavMeshAgent>();
    previousPosition = transform()->position();
    if (!animator)
        Log::warning(gameObject()->path() +
                     ": MonsterAnimatorController finds no Animator on the object or its "
                     "children; the monster walks unanimated");
}

void MonsterAnimatorController::Update() {
    Animator* a = animator.get();
    if (!a || !a->isActiveAndEnabled()) return;
    auto speed = measuredSpeed(*transform(), previousPosition);
    if (!speed) return;
    a->SetFloat(velocityName, *speed);
    // Kept here, not after the frame: agents move after Update, so a position kept at the end
    // of the frame would equal the next frame's and the monster would never seem to move.
    previousPosition = transform()->position();
}

void AnimationController::Play(std::string stateName) {
    if (Animator* a = need(animator)) a->CrossFade(stateName, crossFade);
}

void AnimationController::Start() {
    animator = GetComponentInChildren<Animator>();
    previousPosition = transform()->position();
}

void AnimationController::Update() {
    auto speed = measuredSpeed(*transform(), previousPosition);
    if (!speed) return;
    if (Animator* a = animator.get())
        a->SetFloat(SpeedHash, *speed * speedFactorScaller, speedDampTime, Time::deltaTime);
    previousPosition = transform()->position();
}
