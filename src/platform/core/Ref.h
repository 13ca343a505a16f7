#pragma once
// Weak reference to a runtime object. It becomes empty when its target is deleted, so a
// timed sequence that outlives its object finds an empty reference, never a dangling one.
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Handles are never reused, so the object behind a live handle is the one stored.
    T* get() const { return static_cast<T*>(Object::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    // True when something was assigned, even if it has been deleted since.
    bool wasSet() const { return bool(id_); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace engine
