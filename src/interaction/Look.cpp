/*
 * Keeps a map from colliders to interactive items and runs a timed loop that casts a ray, looks up
 * the collider it hit and moves the selection. An item has to be in the map before the ray can
 * find it. selectedItem carries the result from one check to the next, so an item that is already
 * selected is not activated again.
 */
#include "interaction/Look.h"

#include <unordered_map>

#include "platform/physics/Physics.h"

using namespace engine;

namespace {

uint64_t keyOf(ObjectId id) {
    // Index in the high half, generation in the low: index 5, generation 2 gives
    // 0x0000000500000002, so ids differing only in generation stay apart.
    return uint64_t(id.index) << 32 | id.generation;
}

// Created once, when the class is first used; it lives as long as the program.
std::unordered_map<uint64_t, Ref<InteractiveItem>>& itemHolder() {
    static std::unordered_map<uint64_t, Ref<InteractiveItem>> holder;
    return holder;
}

}  // namespace

void Look::AddInteractiveItem(InteractiveItem* item) {
    const Collider* collider = item ? item->Collider() : nullptr;
    if (!collider) return;
    auto [at, added] = itemHolder().try_emplace(keyOf(collider->id()), item);
    if (added) return;
    if (!at->second) {  // its item is gone without leaving: the collider is free again
        at->second = item;
        return;
    }
    Log::error("Same component [Collider] for " + at->second->gameObject()->name() + " and " +
               item->gameObject()->name());
}

void Look::RemoveInteractiveItem(InteractiveItem* item) {
    const Collider* collider = item ? item->Collider() : nullptr;
    if (!collider) return;
    auto at = itemHolder().find(keyOf(collider->id()));
    // Comparing the item keeps a refused duplicate from erasing the entry of the collider's first
    // owner.
    if (at != itemHolder().end() && at->second.get() == item) itemHolder().erase(at);
}

InteractiveItem* Look::ItemOn(const Collider* collider) {
    if (!collider) return nullptr;
    auto at = itemHolder().find(keyOf(collider->id()));
    return at == itemHolder().end() ? nullptr : at->second.get();
}

void Look::OnEnable() {
    // The flag keeps a second enable from starting a parallel loop.
    if (!looping_.v) StartCoroutine(LookAtItem());
}

namespace {
// Clears the flag when the loop's sequence ends, however it ends.
struct LoopGuard {
    bool& running;
    ~LoopGuard() { running = false; }
};
}  // namespace

Co Look::LookAtItem() {
    looping_.v = true;
    LoopGuard guard{looping_.v};
    while (true) {
        checkOnce();
        co_await wait(updateTime);
    }
}

void Look::checkOnce() {
    const Transform* view = need(m_camera);
    if (!view) return;
    RaycastHit hit;
    InteractiveItem* item = nullptr;
    if (Physics::Raycast(view->position(), view->forward(), hit, distanceOfSight))
        item = ItemOn(hit.collider);
    // A ray that hits nothing and one that hits an unregistered collider, such as a wall, both end
    // here and clear the selection.
    if (!item) {
        if (InteractiveItem* left = selectedItem.get()) {
            left->Deactivate();
            selectedItem.reset();
        }
        return;
    }
    if (item == selectedItem.get()) return;
    if (InteractiveItem* left = selectedItem.get()) left->Deactivate();
    // An item whose Activate returns false is not stored, so it is asked again at the next check
    // if still in view.
    if (item->Activate(transform()->position())) selectedItem = item;
}
