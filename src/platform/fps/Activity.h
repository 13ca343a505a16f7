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

// What every activity has: whether it runs, and stopping it.
class ActivityState {
public:
    bool Active() const { return active_.v; }
    bool TryStop() {
        if (!active_.v) return false;
        active_.v = false;
        onStop.v.raise();
        return true;
    }

    NotCopied<Event<>> onStop;

protected:
    void markActive() { active_.v = true; }

private:
    NotCopied<bool> active_;
};

class Activity : public ActivityState {
public:
    bool TryStart() {
        if (Active() || (startCondition.v && !startCondition.v())) return false;
        markActive();
        onStart.v.raise();
        return true;
    }

    NotCopied<std::function<bool()>> startCondition;  // empty: always allowed
    NotCopied<Event<>> onStart;
};

// An activity started with an argument, e.g. the weapon index being switched to.
class IndexedActivity : public ActivityState {
public:
    int index() const { return index_.v; }  // of the latest start
    bool TryStart(int index) {
        if (Active() || (startCondition.v && !startCondition.v(index))) return false;
        markActive();
        index_.v = index;
        onStart.v.raise(index);
        return true;
    }

    NotCopied<std::function<bool(int)>> startCondition;
    NotCopied<Event<int>> onStart;

private:
    NotCopied<int> index_;
};

}  // namespace engine
