#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {
class CopyMap final : public RefRemap {
public:
    std::unordered_map<const Object*, Object*> map_;
    Object* map(Object* original) const override {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }
};

GameObject* copyTree(const GameObject* src, GameObject* parent, CopyMap& copies,
                     std::vector<GameObject*>& made) {
    GameObject* go = GameObject::Create(src->name(), nullptr);
    made.push_back(go);
    go->setTag(src->tag());
    go->setLayer(src->layer());
    go->setStatic(src->isStatic());
    go->SetActive(src->activeSelf());
    if (parent) go->transform()->SetParent(parent->transform(), false);
    Transform* t = go->transform();
    t->setLocalPosition(src->transform()->localPosition());
    t->setLocalRotation(src->transform()->localRotation());
    t->setLocalScale(src->transform()->localScale());
    copies.map_[src] = go;
    copies.map_[src->transform()] = t;
    for (auto& c : src->components()) {
        if (c.get() == src->transform() || !c->type().clone) continue;
        Component* copy = c->type().clone(*c);  // every field, none of the lifecycle state
        copies.map_[c.get()] = copy;
        go->adoptComponent(copy);
    }
    for (Transform* child : src->transform()->children())
        copyTree(child->gameObject(), go, copies, made);
    return go;
}
}  // namespace

GameObject* Instantiate(const GameObject* original) {
    if (!original) return nullptr;
    return Instantiate(original, original->transform()->position(),
                       original->transform()->rotation());
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    Runtime& rt = Runtime::current();
    CopyMap copies;
    std::vector<GameObject*> made;
    GameObject* root;
    {
        Runtime::BuildScope building(rt);
        root = copyTree(original, nullptr, copies, made);
        root->setName(original->name() + "(Clone)");
        for (GameObject* g : made)
            for (auto& c : g->components())
                for (const FieldInfo* f : c->type().allFields())
                    if (!f->isStatic() && f->ops->remap) f->ops->remap(f->address(c.get()), copies);
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPositionAndRotation(position, rotation);
        root->transform()->setLocalScale(original->transform()->localScale());
    }
    rt.activateBuilt(made);
    return root;
}

}  // namespace engine
