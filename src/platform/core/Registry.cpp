#include "platform/core/Registry.h"

#include <unordered_map>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
struct RegistryData {
    std::vector<const TypeInfo*> types;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::vector<OpInfo> objectOps;
};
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
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (auto& f : t->fields) out.push_back(&f);
    return out;
}
const FieldInfo* RecordInfo::findField(std::string_view n) const {
    return findIn(fields, n);
}

void Registry::add(const TypeInfo* type) {
    auto& d = data();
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
    data().objectOps.push_back(std::move(op));
}

namespace {
// The operations level data calls on objects themselves.
const bool builtinObjectOps = [] {
    Registry::addObjectOp({"SetActive", OpArg::Kind::Bool, false, [](Object* o, const OpArg& a) {
                               if (auto* go = dynamic_cast<GameObject*>(o))
                                   go->SetActive(a.toBool());
                           }});
    return true;
}();
}  // namespace

}  // namespace engine
