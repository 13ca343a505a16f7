#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
Scheduler* gActive = nullptr;
Component* gCurrentComponent = nullptr;

bool laterFirst(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}
}  // namespace

namespace detail {
Component* currentComponent() {
    return gCurrentComponent;
}
ComponentScope::ComponentScope(Component* c) : previous(gCurrentComponent) {
    gCurrentComponent = c;
}
ComponentScope::~ComponentScope() {
    gCurrentComponent = previous;
}

void suspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                    std::function<bool()> pred) {
    if (gActive) gActive->suspend(leaf, kind, seconds, std::move(pred));
}
}  // namespace detail

// ---- Co ----

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto next = h.promise().continuation;
    return next ? next : std::noop_coroutine();
}
void Co::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Log::error("A timed sequence failed with an unknown exception");
    }
}
Co& Co::operator=(Co&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}
Co::~Co() {
    if (handle) handle.destroy();
}
std::coroutine_handle<> Co::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle.promise().continuation = parent;
    return handle;
}

// ---- Scheduler ----

Scheduler::Scheduler() : tasks_(1) {
    gActive = this;
    for (auto* v : {&nextFrame_, &nextFrameProcessing_, &fixed_, &fixedProcessing_, &endFrame_,
                    &endFrameProcessing_})
        v->reserve(256);
}
Scheduler::~Scheduler() {
    stopEverything();
    if (gActive == this) gActive = nullptr;
}
Scheduler* Scheduler::active() {
    return gActive;
}

uint32_t Scheduler::allocate() {
    uint32_t i = freeHead_;
    if (i) {
        freeHead_ = tasks_[i].nextFree;
    } else {
        i = uint32_t(tasks_.size());
        tasks_.emplace_back();
    }
    tasks_[i].alive = true;
    ++live_;
    return i;
}

void Scheduler::release(uint32_t i) {
    Task& t = tasks_[i];
    Co dead = std::move(t.root);  // destroyed after the slot is consistent again
    t.leaf = {};
    t.until = nullptr;
    t.name.clear();
    t.alive = t.running = t.stopPending = false;
    ++t.generation;
    t.nextFree = freeHead_;
    freeHead_ = i;
    --live_;
}

Coroutine Scheduler::start(Behaviour* owner, Co co, std::string_view name) {
    if (!co.handle) return {};
    uint32_t i = allocate();
    Task& t = tasks_[i];
    t.leaf = co.handle;
    t.root = std::move(co);
    t.owner = owner ? owner->id() : ObjectId{};
    t.name = name;
    Coroutine handle{i, t.generation};
    if (owner) owner->sequences_.push_back(i);
    resume(i);
    return handle;
}

void Scheduler::resume(uint32_t i) {
    uint32_t outer = running_;
    running_ = i;
    tasks_[i].running = true;
    auto* owner =
        static_cast<Component*>(dynamic_cast<Behaviour*>(Object::resolve(tasks_[i].owner)));
    {
        detail::ComponentScope scope(owner);
        std::coroutine_handle<> leaf = tasks_[i].leaf;
        tasks_[i].leaf = {};
        leaf.resume();
    }
    running_ = outer;
    Task& t = tasks_[i];  // the vector may have grown meanwhile
    t.running = false;
    if (t.root.handle.done() || t.stopPending || !t.leaf) finish(i);
}

void Scheduler::suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double seconds,
                        std::function<bool()> pred) {
    uint32_t i = running_;
    if (!i) return;  // awaited outside a started sequence: it simply never resumes
    Task& t = tasks_[i];
    t.leaf = leaf;
    Entry e{i, t.generation};
    using detail::WaitKind;
    if (kind == WaitKind::Scaled && seconds <= 0) kind = WaitKind::NextFrame;
    if (kind == WaitKind::Realtime && seconds <= 0) kind = WaitKind::NextFrame;
    switch (kind) {
        case WaitKind::NextFrame:
            nextFrame_.push_back(e);
            break;
        case WaitKind::FixedStep:
            fixed_.push_back(e);
            break;
        case WaitKind::EndOfFrame:
            endFrame_.push_back(e);
            break;
        case WaitKind::Until:
            t.until = std::move(pred);
            until_.push_back(e);
            break;
        case WaitKind::Scaled:
            timed_.push_back({Time::time + seconds, order_++, i, t.generation});
            std::push_heap(timed_.begin(), timed_.end(), laterFirst<TimedEntry, TimedEntry>);
            break;
        case WaitKind::Realtime:
            realtime_.push_back({Time::unscaledTime + seconds, order_++, i, t.generation});
            std::push_heap(realtime_.begin(), realtime_.end(), laterFirst<TimedEntry, TimedEntry>);
            break;
    }
}

bool Scheduler::current(const Entry& e) const {
    const Task& t = tasks_[e.index];
    return t.alive && t.generation == e.generation && !t.running && t.leaf;
}

void Scheduler::finish(uint32_t i) {
    detachFromOwner(i);
    release(i);
}

void Scheduler::detachFromOwner(uint32_t i) {
    auto* owner = dynamic_cast<Behaviour*>(Object::resolve(tasks_[i].owner));
    if (!owner) return;
    auto& v = owner->sequences_;
    auto it = std::find(v.begin(), v.end(), i);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}

void Scheduler::stop(Coroutine c) {
    if (c.index == 0 || c.index >= tasks_.size()) return;
    Task& t = tasks_[c.index];
    if (!t.alive || t.generation != c.generation) return;
    if (t.running) {
        t.stopPending = true;  // cannot free a frame that is executing; it ends at its next wait
        return;
    }
    finish(c.index);
}

void Scheduler::stopNamed(Behaviour* owner, std::string_view name) {
    std::vector<uint32_t> mine = owner->sequences_;
    for (uint32_t i : mine)
        if (tasks_[i].name == name) stop({i, tasks_[i].generation});
}

void Scheduler::stopAll(Behaviour* owner) {
    std::vector<uint32_t> mine = owner->sequences_;
    for (uint32_t i : mine) stop({i, tasks_[i].generation});
}

void Scheduler::stopEverything() {
    for (uint32_t i = 1; i < tasks_.size(); ++i)
        if (tasks_[i].alive) stop({i, tasks_[i].generation});
}

void Scheduler::drain(std::vector<Entry>& incoming, std::vector<Entry>& processing) {
    // Waits registered while this queue is being resumed belong to the next round.
    processing.swap(incoming);
    for (const Entry& e : processing)
        if (current(e)) resume(e.index);
    processing.clear();
}

void Scheduler::popDue(std::vector<TimedEntry>& heap, double now) {
    // Entries pushed while resuming have a due time after `now` (waits > 0), so the loop ends.
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), laterFirst<TimedEntry, TimedEntry>);
        TimedEntry e = heap.back();
        heap.pop_back();
        if (current({e.index, e.generation})) resume(e.index);
    }
}

void Scheduler::resumeFrameWaits() {
    drain(nextFrame_, nextFrameProcessing_);
    popDue(timed_, Time::time);
    popDue(realtime_, Time::unscaledTime);
    untilProcessing_.swap(until_);
    for (const Entry& e : untilProcessing_) {
        if (!current(e)) continue;
        Task& t = tasks_[e.index];
        if (t.until && !t.until()) {
            until_.push_back(e);
            continue;
        }
        tasks_[e.index].until = nullptr;
        resume(e.index);
    }
    untilProcessing_.clear();
}

void Scheduler::resumeFixedStep() {
    drain(fixed_, fixedProcessing_);
}
void Scheduler::resumeEndOfFrame() {
    drain(endFrame_, endFrameProcessing_);
}

}  // namespace engine
