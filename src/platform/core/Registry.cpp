/*
 * Keeps the process-wide table of component types and of operations on objects, and answers
 * lookups by name. Types form a chain through their base pointers: single lookups climb it from
 * the derived end, while full listings start at the root. Failed lookups return null, and the hint
 * methods then offer the closest known name for an error message.
 */
#include "platform/core/Registry.h"

#include <unordered_map>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/NearestName.h"

namespace engine {

namespace {
struct RegistryData {
    std::vector<const TypeInfo*> types;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::vector<OpInfo> objectOps;
};
// Built on first use, so static initializers can register entries whatever order they run in.
RegistryData& data() {
    static RegistryData d;
    return d;
}

template <class Infos>
const FieldInfo* findIn(const Infos& fields, std::string_view n) {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto* f = findIn(t->fields, n)) return f;
    return nullptr;
}
const OpInfo* TypeInfo::findOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& op : t->ops)
            if (op.name == n) return &op;
    return nullptr;
}
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root type first, so base fields precede derived ones. A
    // field hidden by a derived type is still listed, and the pointers refer into each type's own
    // list.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (auto& f : t->fields) out.push_back(&f);
    return out;
}
const FieldInfo* RecordInfo::findField(std::string_view n) const {
    return findIn(fields, n);
}
std::string TypeInfo::fieldHint(std::string_view unknown) const {
    NearestName nearest(unknown);
    // On equal distance the first name considered stays, so a base field wins a tie.
    for (const FieldInfo* f : allFields()) nearest.consider(f->name);
    return nearest.hint();
}
std::string RecordInfo::fieldHint(std::string_view unknown) const {
    NearestName nearest(unknown);
    for (const FieldInfo& f : fields) nearest.consider(f.name);
    return nearest.hint();
}

namespace detail {
Object* gameObjectOf(Object* given) {
    if (auto* go = dynamic_cast<GameObject*>(given)) return go;
    if (auto* c = dynamic_cast<Component*>(given)) return c->gameObject();
    return nullptr;
}
Object* componentOn(Object* given, bool (*isWanted)(const Object*)) {
    // A component that already fits is returned itself, even if its object holds an earlier match;
    // otherwise the first match in component order is taken.
    if (!given || isWanted(given)) return given;
    auto* go = static_cast<GameObject*>(gameObjectOf(given));
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (isWanted(c.get())) return c.get();
    return nullptr;
}
std::string componentWanted(const TypeInfo* type) {
    return type ? "a " + type->name + " component" : std::string("a component of the kind wanted");
}
}  // namespace detail

void Registry::add(const TypeInfo* type) {
    auto& d = data();
    // A taken name leaves the old entry in place. Adding the same pointer again is harmless, and
    // returning early keeps the type list free of duplicates. Only the pointer is stored, so the
    // type info must outlive the registry's use of it.
    auto [it, inserted] = d.byName.emplace(type->name, type);
    if (!inserted) {
        ENGINE_ASSERT(it->second == type, "two component types are registered as '" + type->name +
                                              "' (" + it->second->cppName + " and " +
                                              type->cppName + ")");
        return;
    }
    d.types.push_back(type);
}
const TypeInfo* Registry::find(std::string_view name) {
    auto& d = data();
    auto it = d.byName.find(std::string(name));
    return it == d.byName.end() ? nullptr : it->second;
}
std::string Registry::typeHint(std::string_view unknown) {
    NearestName nearest(unknown);
    for (const TypeInfo* t : data().types) nearest.consider(t->name);
    return nearest.hint();
}
const std::vector<const TypeInfo*>& Registry::all() {
    return data().types;
}
const std::vector<OpInfo>& Registry::objectOps() {
    return data().objectOps;
}
const OpInfo* Registry::findObjectOp(std::string_view name) {
    for (auto& op : data().objectOps)
        if (op.name == name) return &op;
    return nullptr;
}
void Registry::addObjectOp(OpInfo op) {
    // Names are not checked for duplicates; lookup returns the earliest. Growing the vector can
    // move its elements, so pointers from findObjectOp may not survive a later add.
    data().objectOps.push_back(std::move(op));
}

namespace {
// The operations level data calls on objects themselves.
const bool builtinObjectOps = [] {
    // Called without an argument, this reads the empty one as false and so deactivates the object.
    // A target that is not a GameObject is left alone.
    Registry::addObjectOp({"SetActive", {{OpArg::Kind::Bool}}, false, [](Object* o, OpArgs a) {
                               if (auto* go = dynamic_cast<GameObject*>(o))
                                   go->SetActive(argAt(a, 0).toBool());
                           }});
    return true;
}();
}  // namespace

}  // namespace engine
