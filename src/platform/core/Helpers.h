#pragma once
// Null-safe steps for game code. An empty reference never crashes the game: the step is
// skipped and, once per component and field, a warning names the object, component and field.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

// Logs "<object path>: <Component>.<field> is not set" once for the field at this address of
// the component whose code is running (or a plainer text outside any component).
void warnUnset(const void* fieldAddress);
// Forgets which warnings were given (tests).
void resetUnsetWarnings();

// The target, or null after the once-only warning.
template <class T>
T* need(const Ref<T>& ref) {
    if (T* t = ref.get()) return t;
    warnUnset(&ref);
    return nullptr;
}

inline void setActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* go = need(object)) go->SetActive(on);
}
inline void show(const Ref<GameObject>& object) {
    setActive(object, true);
}
inline void hide(const Ref<GameObject>& object) {
    setActive(object, false);
}
inline void setEnabled(const Ref<Behaviour>& behaviour, bool on) {
    if (Behaviour* b = need(behaviour)) b->setEnabled(on);
}
template <class T>
requires std::is_base_of_v<Behaviour, T>
inline void setEnabled(const Ref<T>& behaviour, bool on) {
    if (T* b = need(behaviour)) b->setEnabled(on);
}
// Sends a message to the referenced object; a receiver is not required.
inline void sendTo(const Ref<GameObject>& object, std::string_view op, const OpArg& arg = {}) {
    if (GameObject* go = need(object))
        go->SendMessage(op, arg, SendMessageOptions::DontRequireReceiver);
}

}  // namespace engine
