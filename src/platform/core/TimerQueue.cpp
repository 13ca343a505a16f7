/*
 * Sorts timed waits by their length, so waits started on an advancing clock land in a ring already
 * in due order. A push takes a ring of the same length, else a drained one, else a new one, and
 * falls back on the heap once kMaxRings rings exist. A pop compares every ring's front with the
 * heap's top, so together they act as one queue.
 */
#include "platform/core/TimerQueue.h"

#include <algorithm>

namespace engine {

namespace {
bool before(const TimerQueue::Entry& a, const TimerQueue::Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
}
// The standard heap calls keep the greatest element in front, so the reversed order puts the
// earliest entry there.
bool heapLater(const TimerQueue::Entry& a, const TimerQueue::Entry& b) {
    return before(b, a);
}
}  // namespace

void TimerQueue::Ring::push(const Entry& e) {
    if (count == slots.size()) {
        std::vector<Entry> grown(slots.empty() ? 64 : slots.size() * 2);
        // Unrolls from the oldest entry, so that head can restart at 0 in the larger buffer.
        for (size_t i = 0; i < count; ++i) grown[i] = slots[(head + i) & (slots.size() - 1)];
        slots.swap(grown);
        head = 0;
    }
    slots[(head + count) & (slots.size() - 1)] = e;
    ++count;
}

void TimerQueue::Ring::pop() {
    // The mask wraps the index: with 64 slots, head 63 goes to 0. The ring must not be empty, or
    // count would wrap too.
    head = (head + 1) & (slots.size() - 1);
    --count;
}

void TimerQueue::push(double now, double seconds, uint64_t order, uint32_t index,
                      uint32_t generation) {
    Entry e{now + seconds, order, index, generation};
    Ring* spare = nullptr;
    for (Ring& r : rings_) {
        // A ring stays sorted: a repeat pushed again keeps its old order, which may be below
        // that of a later wait that comes due at the same time.
        if (r.seconds == seconds && (r.count == 0 || before(r.back(), e))) {
            r.push(e);
            return;
        }
        // A drained ring can take over another length and reuses its slots.
        if (r.count == 0 && !spare) spare = &r;
    }
    if (spare) {
        spare->seconds = seconds;
        spare->push(e);
        return;
    }
    if (rings_.size() < kMaxRings) {
        rings_.emplace_back();
        rings_.back().seconds = seconds;
        rings_.back().push(e);
        return;
    }
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), heapLater);
}

bool TimerQueue::popDue(double now, Entry& out) {
    Ring* best = nullptr;
    for (Ring& r : rings_)
        if (r.count && r.front().due <= now && (!best || before(r.front(), best->front())))
            best = &r;
    bool heapFirst = !heap_.empty() && heap_.front().due <= now &&
                     (!best || before(heap_.front(), best->front()));
    if (heapFirst) {
        std::pop_heap(heap_.begin(), heap_.end(), heapLater);
        out = heap_.back();
        heap_.pop_back();
        return true;
    }
    if (!best) return false;
    out = best->front();
    best->pop();
    return true;
}

// Must choose by the same comparisons as popDue, or the two would disagree on the next entry.
bool TimerQueue::peekDue(double now, Entry& out) const {
    const Entry* best = nullptr;
    for (const Ring& r : rings_)
        if (r.count && r.front().due <= now && (!best || before(r.front(), *best)))
            best = &r.front();
    if (!heap_.empty() && heap_.front().due <= now && (!best || before(heap_.front(), *best)))
        best = &heap_.front();
    if (!best) return false;
    out = *best;
    return true;
}

size_t TimerQueue::size() const {
    size_t n = heap_.size();
    for (const Ring& r : rings_) n += r.count;
    return n;
}

void TimerQueue::clear() {
    rings_.clear();
    heap_.clear();
}

}  // namespace engine
