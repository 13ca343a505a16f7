#pragma once
// An event that hands a value to its listeners: those bound in the level data get it (unless
// they name an argument of their own), and code subscribes with `code`. The sensors raise one
// with the provider they sensed, the trigger volumes with the collider, the health component
// with the damage. A copy (Instantiate) keeps the level data's listeners, not code's.
#include "platform/core/Engine.h"

namespace Utility {

template <class... Args>
class ValueEvent : public engine::LevelEvent {
public:
    engine::Event<Args...> code;

    ValueEvent() = default;
    ValueEvent(const ValueEvent& o) : engine::LevelEvent(o) {}
    ValueEvent& operator=(const ValueEvent& o) {
        engine::LevelEvent::operator=(o);
        return *this;
    }

    // The level data's listeners get the first value; code gets them all.
    void Invoke(Args... values) const {
        engine::LevelEvent::Invoke(levelArg(values...));
        code.raise(values...);
    }

private:
    template <class First, class... Rest>
    static engine::OpArg levelArg(First first, Rest...) {
        if constexpr (std::is_pointer_v<First>)
            return engine::OpArg(static_cast<engine::Object*>(first));
        else
            return engine::OpArg(first);
    }
};

}  // namespace Utility

// Level data writes these as any level event.
template <class... Args>
struct engine::FieldCodec<Utility::ValueEvent<Args...>> : engine::FieldCodec<engine::LevelEvent> {};
