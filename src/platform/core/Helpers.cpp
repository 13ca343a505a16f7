/*
 * Reports unset references, at most once for each owner and field name until resetUnsetWarnings
 * empties the shared set.
 */
#include "platform/core/Helpers.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace engine {

namespace {
std::set<std::pair<uint64_t, std::string>>& warned() {
    static std::set<std::pair<uint64_t, std::string>> w;
    return w;
}
}  // namespace

void resetUnsetWarnings() {
    warned().clear();
}

void warnUnset(const void* fieldAddress) {
    Component* c = detail::currentComponent();
    std::string field = "a reference";
    uint64_t owner = 0;
    if (c) {
        // The index fills the high half and the generation the low: index 3, generation 2 gives
        // 0x300000002, so a new generation warns afresh.
        owner = (uint64_t(c->id().index) << 32) | c->id().generation;
        auto offset =
            size_t(static_cast<const char*>(fieldAddress) - reinterpret_cast<const char*>(c));
        for (const FieldInfo* f : c->type().allFields())
            if ((!f->isStatic() && f->offset == offset) || f->staticAddress == fieldAddress) {
                field = f->name;
                break;
            }
    }
    // Outside a component the key stays 0 and "a reference", so such calls share one warning.
    if (!warned().emplace(owner, field).second) return;
    if (c && c->gameObject())
        Log::warning(c->gameObject()->path() + ": " + c->type().name + "." + field + " is not set");
    else
        Log::warning("An unset reference was skipped");
}

}  // namespace engine
