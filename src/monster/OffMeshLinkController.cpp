/*
 * Update watches for the agent standing on a link and starts TraverceLink, which runs over many
 * frames: it waits, turns, moves the object itself and gives it back to the agent. crossing_ holds
 * the running sequence; it blocks a second start and tells OnDisable whether there is one to stop.
 */
#include "monster/OffMeshLinkController.h"

#include "monster/OffMeshLinkPath.h"
#include "platform/nav/OffMeshLink.h"

using namespace engine;

void OffMeshLinkController::Start() {
    agent = GetComponent<NavMeshAgent>();
    // Left to cross by itself, the agent would never stand on the link for us to see.
    if (NavMeshAgent* a = agent.get()) a->autoTraverseOffMeshLink = false;
}

void OffMeshLinkController::Update() {
    NavMeshAgent* a = agent.get();
    if (crossing_ || !a || !a->isOnOffMeshLink()) return;
    crossing_ = StartCoroutine(TraverceLink());
}

Co OffMeshLinkController::Turn(Vector3 towards) {
    Quaternion from = transform()->rotation();
    Quaternion to = Quaternion::LookRotation(towards);
    // Blend grows with frame time: at alignRatio 5 and 0.1 s frames it takes 0, 0.5 and 1. The
    // loop needs a positive alignRatio to end.
    for (float blend = 0; blend <= 1; blend += Time::deltaTime * alignRatio) {
        transform()->setRotation(Quaternion::Slerp(from, to, blend));
        co_await nextFrame();
    }
}

// 1 while the object stands where it was, falling to 0 once it is lerpToLinkDuration along.
static float blendFromOrigin(float lerpToLinkDuration, float progress) {
    // Zero progress must not reach the division. With a duration of 0.25, progress 0.1 gives 1,
    // 0.2 gives 0.05 / 0.2 = 0.25, and 0.25 gives 0.
    if (progress <= 0) return 1;
    return Mathf::Clamp01(Mathf::Clamp01(lerpToLinkDuration - progress) / progress);
}

Co OffMeshLinkController::TraverceLink() {
    onBeforeLinkUsage.Invoke();
    NavMeshAgent* a = agent.get();
    OffMeshLinkData data = a ? a->currentOffMeshLinkData() : OffMeshLinkData{};
    if (!a || !data.valid) {
        crossing_ = {};
        co_return;
    }
    Ref<OffMeshLink> link = data.offMeshLink;
    Ref<OffMeshLinkPath> path = link ? link->GetComponent<OffMeshLinkPath>() : nullptr;
    setAgentEnabled(false);
    co_await wait(beforeLinkUsageDelay);

    onLinkUsage.Invoke();
    Vector3 here = transform()->position();
    // The arc is defined from start to end, so an object nearer the end runs it backwards:
    // progress 0.2 is then evaluated at 0.8.
    bool forward = link && link->startTransform && link->endTransform &&
                   Vector3::Distance(here, link->startTransform->position()) <
                       Vector3::Distance(here, link->endTransform->position());
    Vector3 facing = data.endPos - here;
    facing.y = 0;
    Co turn = Turn(facing);
    co_await turn;

    const Vector3 origin = transform()->position();
    for (float progress = 0; progress <= 1 && path;) {
        float arcProgress = forward ? progress : 1 - progress;
        std::optional<Vector3> arc = path->Evaluate(arcProgress);
        if (!arc) break;
        transform()->setPosition(
            Vector3::Lerp(*arc, origin, blendFromOrigin(lerpToLinkDuration, progress)));
        progress += offMeshLinkTraverceSpeed * traverceSpeedOverRatio.Evaluate(arcProgress) *
                    Time::deltaTime;
        co_await nextFrame();
    }

    setAgentEnabled(true);
    onEndOfLinkUsage.Invoke();
    co_await nextFrame();
    if (NavMeshAgent* again = agent.get()) again->CompleteOffMeshLink();
    // Cleared only after the link is completed, or Update could find the agent still on it and
    // start another crossing.
    crossing_ = {};
}

void OffMeshLinkController::setAgentEnabled(bool on) {
    if (NavMeshAgent* a = agent.get()) a->setEnabled(on);
}

// A crossing cut short hands the object back to its agent, and a later link starts afresh.
void OffMeshLinkController::OnDisable() {
    if (!crossing_) return;
    StopCoroutine(crossing_);
    crossing_ = {};
    setAgentEnabled(true);
}
