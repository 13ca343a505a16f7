/*
 * Runs timed sequences, which are coroutines, by parking each in the queue that fits its wait and
 * resuming it when that queue is next processed. start() puts a coroutine in a task slot and runs
 * it at once to its first wait, which reaches suspend() through gActive and is filed for the task
 * in running_. Queue entries hold a slot index and generation, so stopping a sequence leaves its
 * entries behind and current() rejects them later. A task owns its root coroutine but resumes the
 * innermost one, its leaf.
 */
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

}  // namespace

namespace detail {
Component* gCurrentComponent = nullptr;

void suspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                    std::function<bool()> pred) {
    if (gActive) gActive->suspend(leaf, kind, seconds, std::move(pred));
}
}  // namespace detail

// ---- Co ----

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Returning the parent's handle continues it within the same resume() call; a root has no
    // parent, so control goes back to the scheduler.
    auto next = h.promise().continuation;
    return next ? next : std::noop_coroutine();
}
void Co::promise_type::unhandled_exception() {
    // The exception is logged and swallowed here, so a parent awaiting this coroutine carries on
    // as if it had finished normally.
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
    // Slot 0 is made by the constructor and never handed out, so index 0 can mean an empty free
    // list here and no running sequence in running_.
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
    t.owner = nullptr;
    t.name = nullptr;
    t.alive = t.running = t.stopPending = false;
    // Makes old handles and queue entries stale: an entry for slot 3, generation 5 no longer
    // matches once the slot is at 6, even if it is reused.
    ++t.generation;
    t.nextFree = freeHead_;
    freeHead_ = i;
    --live_;
}

Coroutine Scheduler::start(Behaviour* owner, Co co, const std::string* name) {
    if (!co.handle) return {};
    uint32_t i = allocate();
    Task& t = tasks_[i];
    t.leaf = co.handle;
    t.root = std::move(co);
    t.owner = owner;
    // Only the pointer is kept, and stopNamed() reads through it, so the string must outlive the
    // sequence.
    t.name = name;
    // Taken before resume(), which may finish the sequence and bump the generation, or grow tasks_
    // and invalidate t. The caller may thus get a handle that is already stale, which stop()
    // ignores.
    Coroutine handle{i, t.generation};
    if (owner) owner->sequences_.push_back(i);
    resume(i);
    return handle;
}

void Scheduler::resume(uint32_t i) {
    // A running sequence may start another, so the outer index is restored afterwards for its own
    // next wait.
    uint32_t outer = running_;
    running_ = i;
    tasks_[i].running = true;
    {
        detail::ComponentScope scope(tasks_[i].owner);
        std::coroutine_handle<> leaf = tasks_[i].leaf;
        // Cleared so that only suspend() sets it again. If it is still empty after the resume, no
        // wait was registered and nothing would ever wake the sequence, so it is finished below.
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
    Entry e{i, t.generation, Time::frameCount};
    using detail::WaitKind;
    // A wait of zero or less would be due at once and could keep popDue() looping within one
    // frame.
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
            until_.push_back({e, std::move(pred)});
            break;
        case WaitKind::Scaled:
            timed_.push(Time::time, seconds, order_++, i, t.generation);
            break;
        case WaitKind::Realtime:
            realtime_.push(Time::unscaledTime, seconds, order_++, i, t.generation);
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
    Behaviour* owner = tasks_[i].owner;
    if (!owner) return;
    // Swap-and-pop does not keep order: removing 4 from {4, 7, 9} leaves {9, 7}.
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
    // A copy, because stop() can edit the owner's list through detachFromOwner() during the loop.
    std::vector<uint32_t> mine = owner->sequences_;
    for (uint32_t i : mine)
        if (tasks_[i].name && *tasks_[i].name == name) stop({i, tasks_[i].generation});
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

void Scheduler::resumeNextFrame() {
    // A wait begun earlier in this frame (in Start, a tap, Update) is for the next frame, as
    // one begun later is. The queue is in the order the waits began, so this frame's are its
    // tail; they stay queued ahead of the waits that the resumed sequences begin now.
    nextFrameProcessing_.swap(nextFrame_);
    // With frameCount 10 and entries from frames 9, 9, 10, the first two are resumed now and the
    // third goes back to nextFrame_.
    auto mine = std::find_if(nextFrameProcessing_.begin(), nextFrameProcessing_.end(),
                             [](const Entry& e) { return e.frame == Time::frameCount; });
    nextFrame_.assign(mine, nextFrameProcessing_.end());
    nextFrameProcessing_.erase(mine, nextFrameProcessing_.end());
    for (const Entry& e : nextFrameProcessing_)
        if (current(e)) resume(e.index);
    nextFrameProcessing_.clear();
}

void Scheduler::popDue(TimerQueue& queue, double now) {
    // Waits started while resuming are due after `now` (waits > 0), so the loop ends.
    TimerQueue::Entry e, next;
    while (queue.popDue(now, e)) {
        // Thousands may come due in one frame: fetch the next one's frame while this one runs.
        if (queue.peekDue(now, next) && next.index < tasks_.size())
            if (void* frame = tasks_[next.index].leaf.address()) __builtin_prefetch(frame);
        // Stopped sequences are not removed from the timer queues; their entries are discarded
        // here when they come due.
        if (current({e.index, e.generation})) resume(e.index);
    }
}

void Scheduler::resumeFrameWaits() {
    resumeNextFrame();
    // The margin keeps rounding in the summed clock from delaying a wait by a whole frame.
    popDue(timed_, Time::time + Time::kEpsilon);
    popDue(realtime_, Time::unscaledTime + Time::kEpsilon);
    // Predicates that are still false, and condition waits begun by sequences resumed in this
    // loop, go into until_ and are polled on the next call. One begun in the steps above is
    // already polled in this call.
    untilProcessing_.swap(until_);
    for (UntilEntry& u : untilProcessing_) {
        if (!current(u.entry)) continue;
        if (u.pred && !u.pred()) {
            until_.push_back(std::move(u));
            continue;
        }
        resume(u.entry.index);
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
