#pragma once
// Private to the runtime (src/platform/): the scheduler of timed sequences and the lifecycle
// plumbing that objects, behaviours, the loader and the subsystems call. Game code includes
// Engine.h and never this header; nothing here is a promise to it.
#ifndef LOWLIGHT_RUNTIME_INTERNAL
#error "private to src/platform/: game code includes platform/core/Engine.h"
#endif
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"

namespace engine {

struct RuntimeInternal {
    static Scheduler& scheduler(Runtime& r) { return r.scheduler(); }
    static void registerObject(GameObject* go) { Runtime::current().registerObject(go); }
    static void objectActivationChanged(GameObject* root, bool nowActive) {
        Runtime::current().objectActivationChanged(root, nowActive);
    }
    static void componentAdded(Component* c) { Runtime::current().componentAdded(c); }
    static void behaviourEnabledChanged(Runtime& r, Behaviour* b) { r.behaviourEnabledChanged(b); }
    static void tagChanged(GameObject* go, const std::string& oldTag) {
        Runtime::current().tagChanged(go, oldTag);
    }
    static void nameChanged(GameObject* go, const std::string& oldName) {
        Runtime::current().nameChanged(go, oldName);
    }
    static void scheduleDestroy(Object* target, double delay) {
        Runtime::current().scheduleDestroy(target, delay);
    }
    static void destroyImmediate(Runtime& r, Object* target) { r.destroyImmediate(target); }
    static void keep(GameObject* go) { Runtime::current().keep(go); }
};

// Calls `hook` on every enabled behaviour of an active object, over a snapshot of handles so
// that hooks may add or remove components.
template <class F>
void forEachBehaviour(GameObject* go, F&& hook) {
    if (!go || !go->activeInHierarchy()) return;
    constexpr size_t kInline = 16;
    ObjectId inlineIds[kInline];
    std::vector<ObjectId> more;
    size_t n = go->components().size();
    ObjectId* ids = inlineIds;
    if (n > kInline) {
        more.resize(n);
        ids = more.data();
    }
    for (size_t i = 0; i < n; ++i) ids[i] = go->components()[i]->id();
    for (size_t i = 0; i < n; ++i) {
        auto* b = dynamic_cast<Behaviour*>(Object::resolve(ids[i]));
        if (!b || !b->isActiveAndEnabled()) continue;
        detail::ComponentScope scope(b);
        hook(b);
    }
}

}  // namespace engine
