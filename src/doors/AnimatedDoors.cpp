/*
 * Runs each opening or closing as a coroutine: check the move, call a hook, await
 * AnimatedToggle::move, call the next hook. The derived doors use those hooks for the self-closing
 * timer and the occlusion portal, and the monster trigger starts the same Open and Close. dclosed
 * keeps its old value until a move's clip has ended.
 */
#include "doors/AnimatedDoors.h"

#include "doors/DoorSteps.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace {

// A member's level data names a touch object only when the member registers that field, so a
// member without one (a hatch) is not warned about a field it cannot be given.
bool registers(const Component& owner, const void* field) {
    // Compares addresses inside this very object, so a field is found whatever name the member
    // registers it under.
    for (const FieldInfo* f : owner.type().allFields())
        if (!f->isStatic() && f->address(static_cast<const void*>(&owner)) == field) return true;
    return false;
}

const Ref<GameObject>* touchIfNamed(const Component& owner, const Ref<GameObject>& field) {
    return registers(owner, &field) ? &field : nullptr;
}

}  // namespace

// ---- AnimatedDoor ----

TogglePart AnimatedDoor::part() {
    return {*this,
            DoorAnimationRoot,
            dclosed,
            {touchIfNamed(*this, DoorOFFpicap), touchIfNamed(*this, DoorOFFpicap2)}};
}

void AnimatedDoor::Start() {
    AnimatedToggle::checkTouch(part());
}

void AnimatedDoor::opendoor() {
    StartCoroutine(dclosed ? Open() : Close());
}

Co AnimatedDoor::Open() {
    ToggleMotion motion{DoorOpen_, openSound, openvolum};
    // Checked before the hook, so a door that cannot move neither opens its portal nor stops its
    // timer.
    if (!AnimatedToggle::canMove(part(), motion)) co_return;
    opening();
    co_await AnimatedToggle::move(part(), motion, false);
    opened();
}

Co AnimatedDoor::Close() {
    ToggleMotion motion{DoorClose, closeSound, closevolum};
    if (!AnimatedToggle::canMove(part(), motion)) co_return;
    closing();
    // shut() runs inside the move, before the touch colliders return; closed() runs after them.
    co_await AnimatedToggle::move(part(), motion, true, [this] { shut(); });
    closed();
}

// ---- AutoClosingDoor ----

void AutoClosingDoor::opening() {
    StopCoroutine("AutoCloseF");
}

void AutoClosingDoor::opened() {
    autoclose = true;
    // Started by name so that opening() and closing() can stop it by the same name.
    StartCoroutine("AutoCloseF");
}

void AutoClosingDoor::closing() {
    StopCoroutine("AutoCloseF");
}

void AutoClosingDoor::closed() {
    autoclose = false;
}

Co AutoClosingDoor::AutoCloseF() {
    if (heldOpen()) co_return;
    co_await wait(closeAfter_);
    // Close gets a coroutine of its own because its closing() stops AutoCloseF, and a Close
    // awaited here could end with it.
    if (autoclose) StartCoroutine(Close());
}

// ---- OccludingDoor ----

void OccludingDoor::opening() {
    setOpen(OccluBox, true);
    // The base step must stay, as it stops a timer that is still running.
    AutoClosingDoor::opening();
}

void OccludingDoor::shut() {
    setOpen(OccluBox, false);
}

// ---- MonsterDoor ----

namespace {
bool isMonster(const Collider* c) {
    return c && c->CompareTag("Monstr");
}
}  // namespace

void MonsterDoor::OnTriggerEnter(Collider* other) {
    if (isMonster(other) && dclosed) StartCoroutine(Open());
}

void MonsterDoor::OnTriggerExit(Collider* other) {
    if (isMonster(other) && !dclosed) StartCoroutine(closeBehindMonster());
}

Co MonsterDoor::closeBehindMonster() {
    co_await wait(kCloseBehind);
    StartCoroutine(Close());
}
