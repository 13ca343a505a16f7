/*
 * Keeps one process-wide table from type name to the bounds registered for it, which add fills and
 * find and all read. It stores pointers, so a registered Limit must stay alive as long as lookups
 * can happen.
 */
#include "platform/core/Limits.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/core/Registry.h"

namespace engine {

namespace {
// Built on first use, so static initialisers in other .cpp files can register whatever order they
// run in.
std::map<std::string, std::vector<const Limit*>, std::less<>>& table() {
    static std::map<std::string, std::vector<const Limit*>, std::less<>> t;
    return t;
}

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

std::string Limit::text() const {
    std::string range = low == Above ? "above " + number(lo) + " up to " + number(hi)
                                     : number(lo) + ".." + number(hi);
    return *unit ? range + " " + unit : range;
}

namespace limits {

void add(std::string_view typeName, std::vector<const Limit*> list) {
    auto& mine = table()[std::string(typeName)];
    // Appended, not replaced: if a field is registered twice for a type, find returns the earlier
    // one.
    mine.insert(mine.end(), list.begin(), list.end());
}

const Limit* find(const TypeInfo& type, std::string_view field) {
    // Going from derived to base lets a type's own bound hide its base's.
    for (const TypeInfo* t = &type; t; t = t->base) {
        auto it = table().find(t->name);
        if (it == table().end()) continue;
        for (const Limit* l : it->second)
            if (field == l->field) return l;
    }
    return nullptr;
}

std::vector<Entry> all() {
    std::vector<Entry> out;
    for (auto& [type, list] : table())
        for (const Limit* l : list) out.push_back({type, l});
    return out;
}

}  // namespace limits
}  // namespace engine
