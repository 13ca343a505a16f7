/*
 * Delivers a level event to its wired listeners, then to the callbacks added from code. Each
 * listener's operation is tried on the target itself, and on a game object's components only when
 * the target does not answer.
 */
#include "platform/core/Event.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"

namespace engine {

void LevelEvent::Invoke(const OpArg& given) const {
    auto snapshot = listeners;  // a listener may change the list it belongs to
    for (const EventListener& l : snapshot) {
        Object* target = l.target.get();
        if (!target) continue;
        OpArgs args = l.args.empty() ? OpArgs(&given, 1) : OpArgs(l.args);
        if (callOperation(target, l.op, args)) continue;
        bool done = false;
        if (auto* go = dynamic_cast<GameObject*>(target))
            for (auto& c : go->components())
                if ((done = callOperation(c.get(), l.op, args))) break;
        if (!done)
            Log::error("Level event: no operation '" + l.op + "' on '" +
                       (dynamic_cast<GameObject*>(target)
                            ? static_cast<GameObject*>(target)->path()
                            : static_cast<Component*>(target)->gameObject()->path()) +
                       "'");
    }
    // Copied for the same reason as the listeners: a callback may add or clear callbacks while
    // they are being called.
    auto extra = extra_;
    for (auto& f : extra) f();
}

}  // namespace engine
