/*
 * Builds scene objects, changes their state, passes operations to their components and looks
 * objects up. Each object owns its components, with the transform always present; `registered_`
 * decides whether a change is also reported to the runtime, so templates go through the same
 * setters silently. Changes are stored first and reported second, because the runtime's response
 * may read the object again. Messages work from lists of ids, which are resolved just before use,
 * as a receiver may destroy others.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/RuntimeInternal.h"

namespace engine {

// The transform goes in as the first component, an order the destructor depends on.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (components_.size() > 1) components_.pop_back();
    // Only the transform is left by now, so the other components could still reach it while they
    // were being destroyed.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* go = new GameObject(std::move(name));
    RuntimeInternal::registerObject(go);
    if (parent) go->transform_->SetParent(parent->transform_, false);
    return go;
}

// The object is not registered here; the returned pointer is its sole owner.
std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    go->isTemplate_ = true;
    return go;
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The old name is kept for the runtime, which can no longer read it from the object when
    // nameChanged is called.
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (registered_) RuntimeInternal::nameChanged(this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (registered_) RuntimeInternal::tagChanged(this, old);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Only the object's own flag changes here; activeInHierarchy_ is left to the runtime, since it
    // also depends on the parents.
    activeSelf_ = on;
    if (registered_) RuntimeInternal::objectActivationChanged(this, on);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::error("AddComponent: " + type.name + " cannot be created");
        return nullptr;
    }
    return addComponent(type.create());
}

// Takes ownership of `c`. The owner, the list and the hooks must be set before componentAdded,
// because Awake may run inside that call and look up other components.
Component* GameObject::addComponent(Component* c) {
    c->gameObject_ = this;
    components_.emplace_back(c);
    hooks_ |= c->type().hooks;
    if (registered_) RuntimeInternal::componentAdded(c);
    return c;
}

// Call it after the component has left the list. The bits are gathered afresh because another
// component may share a hook with the one removed, so its bits cannot simply be cleared.
void GameObject::componentRemoved() {
    hooks_ = 0;
    for (auto& c : components_) hooks_ |= c->type().hooks;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view op, const OpArg& arg, SendMessageOptions options) {
    // The default argument is passed on as well, so a call with only a name still delivers one
    // argument, not none.
    SendMessage(op, OpArgs(&arg, 1), options);
}
void GameObject::SendMessage(std::string_view op, std::initializer_list<OpArg> args,
                             SendMessageOptions options) {
    SendMessage(op, OpArgs(args.begin(), args.size()), options);
}
void GameObject::SendMessage(std::string_view op, OpArgs args, SendMessageOptions options) {
    bool received = false;
    if (activeInHierarchy_) {
        // Snapshot: an operation may add or remove components.
        std::vector<ObjectId> targets;
        for (auto& c : components_) targets.push_back(c->id());
        // A component destroyed by an earlier receiver no longer resolves and is skipped; one
        // added meanwhile is not called. An inactive object skips all this and so counts as having
        // no receiver.
        for (ObjectId id : targets)
            if (Object* c = Object::resolve(id)) received |= callOperation(c, op, args);
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::error("SendMessage " + std::string(op) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view op, const OpArg& arg,
                                  SendMessageOptions options) {
    BroadcastMessage(op, OpArgs(&arg, 1), options);
}
void GameObject::BroadcastMessage(std::string_view op, std::initializer_list<OpArg> args,
                                  SendMessageOptions options) {
    BroadcastMessage(op, OpArgs(args.begin(), args.size()), options);
}
void GameObject::BroadcastMessage(std::string_view op, OpArgs args, SendMessageOptions options) {
    std::vector<ObjectId> objects;
    // Lists parents before their children and stops at an inactive object, leaving out its whole
    // subtree. Activity is judged here only: an object switched off by an earlier receiver still
    // gets the message.
    auto collect = [&](auto&& self, GameObject* go) -> void {
        if (!go->activeInHierarchy_) return;
        objects.push_back(go->id());
        for (Transform* t : go->transform_->children()) self(self, t->gameObject());
    };
    collect(collect, this);
    bool received = false;
    for (ObjectId id : objects)
        if (auto* go = static_cast<GameObject*>(Object::resolve(id)))
            for (auto& c : go->components_) received |= callOperation(c.get(), op, args);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::error("BroadcastMessage " + std::string(op) + " has no receiver!");
}

std::string GameObject::path() const {
    std::string p = name_;
    for (Transform* t = transform_->parent(); t; t = t->parent())
        p = t->gameObject()->name_ + "/" + p;
    return p;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime& r = Runtime::current();
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return r.findByName(nameOrPath);
    // A path: the first name is a root (a leading "/" insists on it), the rest descend.
    std::string_view rest = nameOrPath;
    // A slash was found, so the view is not empty and front() is valid. For "/Door" the rest is
    // "Door" with no slash left, which matches roots only.
    if (rest.front() == '/') rest.remove_prefix(1);
    slash = rest.find('/');
    std::string_view rootName = rest.substr(0, slash);
    for (GameObject* go : r.roots()) {
        if (go->name() != rootName || !go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return go;
        // Several roots may share a name, so when the path is absent or inactive under one, the
        // search moves on to the next.
        Transform* t = go->transform()->Find(rest.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Runtime::current().firstActiveWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    // The runtime's list may hold inactive objects and those already being destroyed, so both are
    // filtered out.
    for (GameObject* go : Runtime::current().withTag(tag))
        if (go->activeInHierarchy() && !go->destroying()) out.push_back(go);
    return out;
}

void Destroy(Object* target, float delay) {
    if (target) RuntimeInternal::scheduleDestroy(target, delay);
}
void DestroyImmediate(Object* target) {
    if (target) RuntimeInternal::destroyImmediate(Runtime::current(), target);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) RuntimeInternal::keep(object);
}

}  // namespace engine
