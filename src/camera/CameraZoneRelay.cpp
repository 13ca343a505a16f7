#include "camera/CameraZoneRelay.h"

#include "platform/core/Operations.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace Utility {

namespace {

std::string pathOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go->path();
    return static_cast<Component*>(target)->gameObject()->path();
}

// On an object, the first component that has the operation answers, as for any level event.
bool callOn(Object* target, const std::string& op, OpArgs args) {
    if (callOperation(target, op, args)) return true;
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (auto& c : go->components())
            if (callOperation(c.get(), op, args)) return true;
    return false;
}

}  // namespace

void CameraZoneRelay::relay(const LevelEvent& event, Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tag_)) return;
    auto listeners = event.listeners;  // a listener may change the list it belongs to
    for (const EventListener& l : listeners) {
        Object* target = l.target.get();
        if (!target) continue;
        OpArg entered(other);
        if (!callOn(target, l.op, l.args.empty() ? OpArgs(&entered, 1) : OpArgs(l.args)))
            Log::error(gameObject()->path() + ": " + type().name + ": no operation '" + l.op +
                       "' on '" + pathOf(target) + "'");
    }
}

}  // namespace Utility
