#pragma once
// Scene objects: a name, a tag, a layer, an own active flag, a transform and an ordered list of
// components. The runtime owns them; code refers to them through pointers it got this frame or
// through Ref<GameObject>.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    // Creates an object in the current scene (active, at the origin). Awake/OnEnable of
    // components added later run at once, as the object is active.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Static geometry: its colliders never move and navigation is built from them.
    bool isStatic() const { return isStatic_; }
    void setStatic(bool on) { isStatic_ = on; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(addComponent(new T()));
    }
    Component* AddComponent(const TypeInfo& type);
    // Takes ownership of a component made by a type's factory or clone function.
    Component* adoptComponent(Component* c) { return addComponent(c); }
    // An object outside the runtime: a template that Instantiate copies. Its components get
    // no lifecycle calls.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks (HookBits) that some component of this object overrides, whether it is enabled
    // or not.
    unsigned componentHooks() const { return hooks_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInParent() const;
    Component* GetComponent(const TypeInfo& type) const;

    // Calls the operation on every component of this object that has it (objects that are not
    // active receive nothing). With a required receiver and none found, logs
    // "SendMessage NAME has no receiver!".
    void SendMessage(std::string_view op, const OpArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // With several arguments: SendMessage("Damage", {10.f, source}).
    void SendMessage(std::string_view op, std::initializer_list<OpArg> args,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view op, OpArgs args, SendMessageOptions options);
    // The same on this object and all its active descendants.
    void BroadcastMessage(std::string_view op, const OpArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view op, std::initializer_list<OpArg> args,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view op, OpArgs args, SendMessageOptions options);

    // ---- scene membership ----
    // Object path from the scene root: names joined by "/".
    std::string path() const;
    bool keptAcrossLoads() const { return kept_; }
    bool isTemplate() const { return isTemplate_; }
    int sceneId() const { return sceneId_; }
    bool destroying() const { return destroying_; }

    // ---- finds (active objects only, as the game expects) ----
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    friend class SceneBuilder;
    explicit GameObject(std::string name);
    Component* addComponent(Component* c);
    void onAttached(Component* c);
    void componentRemoved();
    template <class T, class F>
    void forEachInChildren(bool includeInactive, F&& f) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool isStatic_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins the runtime
    bool kept_ = false;
    bool isTemplate_ = false;
    bool destroying_ = false;
    bool registered_ = false;  // part of the runtime's lists (not a template)
    int sceneId_ = 0;
    size_t runtimeSlot_ = 0;
    uint64_t creationOrder_ = 0;
    unsigned hooks_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions that need the full GameObject ----

template <class T, class F>
void GameObject::forEachInChildren(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get()))
            if (!f(t)) return;
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject()->forEachInChildren<T>(includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInChildren<T>(includeInactive, [&](T* t) {
        if (!found) found = t;
        return false;
    });
    return found;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachInChildren<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInParent() const {
    std::vector<T*> out;
    for (Transform* t = transform_; t; t = t->parent())
        for (T* c : t->gameObject()->GetComponents<T>()) out.push_back(c);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// ---- creation and destruction ----

// Deep-copies an object tree with every component's fields; references into the copied tree
// point at the copy. The copy is active when the original is (templates included).
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, const Vector3& position, const Quaternion& rotation) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), position, rotation);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Takes effect at the end of the frame (after `delay` seconds of game time if given);
// destroying an object destroys its children. Null is ignored.
void Destroy(Object* target, float delay = 0);
void DestroyImmediate(Object* target);
// The object (a root, or the root of the given object's tree) survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace engine
