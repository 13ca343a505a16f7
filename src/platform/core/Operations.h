#pragma once
// Calling operations by name: messages, level events, buttons, animation events.
#include <string_view>

#include "platform/core/OpArg.h"
#include "platform/core/Registry.h"

namespace engine {

class Object;

// The operation `name` on a GameObject or a component (its type chain, then the operations
// every behaviour has, such as "enabled"), or nullptr.
const OpInfo* findOperation(const Object* target, std::string_view name);
// Calls it; false when the target has no such operation.
bool callOperation(Object* target, std::string_view name, OpArgs args);
inline bool callOperation(Object* target, std::string_view name, const OpArg& arg = {}) {
    return callOperation(target, name, OpArgs(&arg, 1));
}

}  // namespace engine
