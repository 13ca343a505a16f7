/*
 * Plays one move of a part and keeps its flag and tap colliders in step with the clip. Owners call
 * canMove first for the warnings, then await move, which repeats the test silently. Both work
 * through references to the owner's fields, so the new closed state lands in the owner itself.
 */
#include "doors/AnimatedToggle.h"

#include "doors/DoorSteps.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace {

std::string ownerName(const Component& owner) {
    return owner.gameObject()->path() + ": " + owner.type().name;
}

bool movable(const TogglePart& part, const ToggleMotion& motion) {
    GameObject* root = part.root.get();
    return root && motion.clip && root->GetComponent<Animation>();
}

}  // namespace

bool AnimatedToggle::canMove(const TogglePart& part, const ToggleMotion& motion) {
    // Looked up before the test below, so a missing clip does not keep the root from being
    // checked.
    GameObject* root = need(part.root);
    if (!need(motion.clip) || !root) return false;
    if (root->GetComponent<Animation>()) return true;
    Log::warning(ownerName(part.owner) + " does not move: " + root->path() +
                 " has no Animation component");
    return false;
}

void AnimatedToggle::setTouch(const TogglePart& part, bool on) {
    for (const Ref<GameObject>* touch : part.touch)
        if (touch) setColliderEnabled(*touch, on);
}

void AnimatedToggle::checkTouch(const TogglePart& part) {
    // Two kinds of empty are passed over: a null entry, for a field the part does not have, and a
    // reference that is not set.
    for (const Ref<GameObject>* touch : part.touch)
        if (GameObject* go = touch ? touch->get() : nullptr; go && !go->GetComponent<Collider>())
            Log::warning(ownerName(part.owner) + ": " + go->path() +
                         " has no collider, so it cannot be tapped");
}

// The part and motion are taken by value because the coroutine outlives the caller's statement;
// the fields they refer to must still last until the end.
Co AnimatedToggle::move(TogglePart part, ToggleMotion motion, bool closedAfter,
                        std::function<void()> then) {
    if (!movable(part, motion)) co_return;
    setTouch(part, false);
    if (AudioSource* source = sourceOf(part.root))
        setClipAndPlayOnce(source, motion.sound, motion.volume);
    playClip(part.root, motion.clip);
    co_await wait(clipLength(motion.clip));
    // With a 2 s clip the flag changes 2 s after the start; `then` already sees the new value,
    // while taps are still off.
    part.closed = closedAfter;
    if (then) then();
    setTouch(part, true);
}
