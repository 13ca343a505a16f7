#pragma once
// Something the player is doing that other components can start, stop and ask about: setting a
// weapon, interacting, being dead. Starting one that runs, or stopping one that does not, is
// refused and raises nothing. Copies (Instantiate) start idle and without subscribers, so no
// callback of the original's components follows them.
#include <functional>

#include "platform/core/Event.h"

namespace engine {

// Keeps its value out of copies: a copy starts from the initial value.
template <class T>
struct NotCopied {
    T v{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

class Activity {
public:
    bool Active() const { return active_.v; }
    bool TryStart() {
        if (active_.v || (startCondition.v && !startCondition.v())) return false;
        active_.v = true;
        onStart.v.raise();
        return true;
    }
    bool TryStop() {
        if (!active_.v) return false;
        active_.v = false;
        onStop.v.raise();
        return true;
    }

    NotCopied<std::function<bool()>> startCondition;  // empty: always allowed
    NotCopied<Event<>> onStart, onStop;

private:
    NotCopied<bool> active_;
};

// An activity started with an argument, e.g. the weapon index being switched to.
class IndexedActivity {
public:
    bool Active() const { return active_.v; }
    int index() const { return index_.v; }  // of the latest start
    bool TryStart(int index) {
        if (active_.v || (startCondition.v && !startCondition.v(index))) return false;
        active_.v = true;
        index_.v = index;
        onStart.v.raise(index);
        return true;
    }
    bool TryStop() {
        if (!active_.v) return false;
        active_.v = false;
        onStop.v.raise();
        return true;
    }

    NotCopied<std::function<bool(int)>> startCondition;
    NotCopied<Event<int>> onStart;
    NotCopied<Event<>> onStop;

private:
    NotCopied<bool> active_;
    NotCopied<int> index_;
};

}  // namespace engine
