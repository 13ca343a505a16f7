#pragma once
// Owns every running timed sequence and the queues they wait in. Internal to the runtime;
// game code goes through Behaviour::StartCoroutine and the awaitables of Co.h.
#ifndef LOWLIGHT_RUNTIME_INTERNAL
#error "private to src/platform/: game code includes platform/core/Engine.h"
#endif
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Co.h"
#include "platform/core/Object.h"
#include "platform/core/TimerQueue.h"

namespace engine {

class Behaviour;
class Component;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Runs `co` at once up to its first wait. `name` (an operation's name, which outlives the
    // sequence) is kept for StopCoroutine(name).
    Coroutine start(Behaviour* owner, Co co, const std::string* name = nullptr);
    void stop(Coroutine c);
    void stopNamed(Behaviour* owner, std::string_view name);
    void stopAll(Behaviour* owner);
    void stopEverything();

    // Frame phases.
    void resumeFrameWaits();  // next-frame, timed (scaled and real), wait-until
    void resumeFixedStep();
    void resumeEndOfFrame();

    size_t liveCount() const { return live_; }
    size_t waitingTimed() const { return timed_.size(); }

    // Called by awaitables through detail::suspendCurrent.
    void suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double seconds,
                 std::function<bool()> pred);
    static Scheduler* active();

private:
    struct Task {
        Co root;
        std::coroutine_handle<> leaf;
        Behaviour* owner = nullptr;  // stops all its sequences before it dies, so never dangles
        const std::string* name = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
        bool alive = false;
        bool running = false;
        bool stopPending = false;
    };
    struct Entry {
        uint32_t index;
        uint32_t generation;
        int frame = 0;  // Time::frameCount when the wait began (next-frame waits)
    };

    uint32_t allocate();
    void release(uint32_t index);
    void resume(uint32_t index);
    void finish(uint32_t index);
    void detachFromOwner(uint32_t index);
    bool current(const Entry& e) const;
    void drain(std::vector<Entry>& incoming, std::vector<Entry>& processing);
    void resumeNextFrame();
    void popDue(TimerQueue& queue, double now);

    std::vector<Task> tasks_;
    uint32_t freeHead_ = 0;
    size_t live_ = 0;
    uint32_t running_ = 0;  // slot of the sequence being run, 0 outside
    uint64_t order_ = 0;

    std::vector<Entry> nextFrame_, nextFrameProcessing_;
    std::vector<Entry> fixed_, fixedProcessing_;
    std::vector<Entry> endFrame_, endFrameProcessing_;
    struct UntilEntry {
        Entry entry;
        std::function<bool()> pred;
    };
    std::vector<UntilEntry> until_, untilProcessing_;
    TimerQueue timed_, realtime_;
};

namespace detail {
// The component whose code runs right now (hooks, sequences, operations called by name), for
// the messages about its unset references.
extern Component* gCurrentComponent;
inline Component* currentComponent() {
    return gCurrentComponent;
}
struct ComponentScope {
    explicit ComponentScope(Component* c) : previous(gCurrentComponent) { gCurrentComponent = c; }
    ~ComponentScope() { gCurrentComponent = previous; }
    ComponentScope(const ComponentScope&) = delete;
    ComponentScope& operator=(const ComponentScope&) = delete;
    Component* previous;
};
}  // namespace detail

}  // namespace engine
