#pragma once
// Components and behaviours: the game's logic, attached to objects, called by the frame loop.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Co.h"
#include "platform/core/Object.h"
#include "platform/core/OpArg.h"
#include "platform/core/Registry.h"

namespace engine {

class GameObject;
class Transform;
class Collider;    // physics
struct Collision;  // physics
class Runtime;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
public:
    ~Component() override;
    virtual const TypeInfo& type() const = 0;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    void SendMessage(std::string_view op, const OpArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view op, std::initializer_list<OpArg> args,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Lifecycle state, managed by the runtime.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

protected:
    Component() = default;
    // Copies keep the fields but none of the lifecycle state of the original.
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // ---- hooks, empty by default ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}
    // Pointer (mouse or touch) on this object's collider.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerClick() {}  // down and up on the same collider
    virtual void OnLevelLoaded(const std::string& /*sceneName*/) {}

    // ---- timed sequences ----
    Coroutine StartCoroutine(Co co);
    Coroutine StartCoroutine(std::string_view name, const OpArg& arg = {});
    void StopCoroutine(Coroutine c);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // ---- delayed calls by operation name (not sequences: they survive StopAllCoroutines) ----
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour&) { return *this; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Scheduler;
    bool enabled_ = true;
    bool onEnableCalled_ = false;         // between OnEnable and OnDisable
    int listSlot_[4] = {-1, -1, -1, -1};  // place in the runtime's per-hook lists
    std::vector<uint32_t> sequences_;     // scheduler slots this behaviour owns
    uint32_t invokes_ = 0;                // first of its delayed calls (a runtime slot), 0 = none
    Co* startingByName_ = nullptr;        // where StartCoroutine(name) collects the sequence
    friend void detail::startSequenceFromOp(Object*, Co&&, const char*);
};

namespace detail {
// `c` as a T, or null. A registered T is told by a walk up the type chain (a few pointer
// compares); anything else, an interface or a class that only inherits a registration, by
// dynamic_cast.
template <class T>
T* componentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (isRegistered<U> && std::is_base_of_v<Component, U>)
        return c->type().isA(U::staticType()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
unsigned hookBits() {
    unsigned bits = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
            bits |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            bits |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            bits |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) bits |= kHookGUI;
        using OnCollision = void (Behaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay), OnCollision> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
            bits |= kHookCollision;
        using OnTrigger = void (Behaviour::*)(Collider*);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>)
            bits |= kHookTrigger;
    }
    return bits;
}

template <class T>
const TypeInfo& buildType(const char* name, const char* cppName, void (*reflect)(TypeBuilder<T>&)) {
    static TypeInfo info;
    info.name = name;
    info.cppName = cppName;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = []() -> Component* { return new T(); };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
        info.clone = [](const Component& c) -> Component* {
            return new T(static_cast<const T&>(c));
        };
    }
    info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    info.hooks = hookBits<T>();
    using Base = typename RegisteredBase<T>::type;
    if constexpr (!std::is_void_v<Base>) info.base = &Base::staticType();
    TypeBuilder<T> b(info.fields, info.ops);
    reflect(b);
    return info;
}
}  // namespace detail

}  // namespace engine
