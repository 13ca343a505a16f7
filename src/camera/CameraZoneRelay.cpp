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
bool callOn(Object* target, const std::string& op, const OpArg& arg) {
    if (callOperation(target, op, arg)) return true;
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (auto& c : go->components())
            if (callOperation(c.get(), op, arg)) return true;
    return false;
}

}  // namespace

void CameraZoneRelay::relay(const LevelEvent& event, Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tag_)) return;
    auto listeners = event.listeners;  // a listener may change the list it belongs to
    for (const EventListener& l : listeners) {
        Object* target = l.target.get();
        if (!target) continue;
        OpArg arg = l.arg.kind == OpArg::Kind::None ? OpArg(other) : l.arg;
        if (!callOn(target, l.op, arg))
            Log::error(gameObject()->path() + ": " + type().name + ": no operation '" + l.op +
                       "' on '" + pathOf(target) + "'");
    }
}

}  // namespace Utility
