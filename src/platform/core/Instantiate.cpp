/*
 * Clones a GameObject tree in two passes. copyTree makes the copies, parent first, while
 * copyObjectState notes each original and its copy in the CopyMap; remapReferences then applies
 * that map to the copies' fields. The second pass needs the map complete, because a field may
 * refer to an object copied later. Activation waits until the BuildScope has ended.
 */
#include "platform/core/Copy.h"
#include "platform/core/Runtime.h"

namespace engine {

void copyObjectState(const GameObject& from, GameObject& to, CopyMap& copies,
                     std::vector<std::string>* uncopyable) {
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.setStatic(from.isStatic());
    to.SetActive(from.activeSelf());
    Transform* t = to.transform();
    t->setLocalPosition(from.transform()->localPosition());
    t->setLocalRotation(from.transform()->localRotation());
    t->setLocalScale(from.transform()->localScale());
    copies.add(&from, &to);
    copies.add(from.transform(), t);
    for (auto& c : from.components()) {
        // The new object already has a Transform, filled in above, so cloning this one would add a
        // second.
        if (c.get() == from.transform()) continue;
        if (!c->type().clone) {
            // A type without a clone function is left off the copy, and copyTree passes no list to
            // report it.
            if (uncopyable) uncopyable->push_back(c->type().name);
            continue;
        }
        Component* copy = c->type().clone(*c);  // every field, none of the lifecycle state
        copies.add(c.get(), copy);
        to.adoptComponent(copy);
    }
}

void remapReferences(const std::vector<GameObject*>& objects, const RefRemap& copies) {
    for (GameObject* g : objects)
        for (auto& c : g->components())
            for (const FieldInfo* f : c->type().allFields())
                if (!f->isStatic() && f->ops->remap) f->ops->remap(f->address(c.get()), copies);
}

namespace {
GameObject* copyTree(const GameObject* src, GameObject* parent, CopyMap& copies,
                     std::vector<GameObject*>& made) {
    GameObject* go = GameObject::Create(src->name(), parent);
    // Added before its children: A with children B and C, and D under B, gives A, B, D, C.
    made.push_back(go);
    copyObjectState(*src, *go, copies);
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
        remapReferences(made, copies);
        // The parent is set first, so the position and rotation given are applied under it.
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPositionAndRotation(position, rotation);
        root->transform()->setLocalScale(original->transform()->localScale());
    }
    rt.activateBuilt(made);
    return root;
}

}  // namespace engine
