#pragma once
// Timed waits ordered by due time. Waits of one length started as the clock moves on come due
// in the order they were started, so each distinct length gets a first-in first-out ring: a
// push and a pop cost O(1) and nothing is allocated once the rings have grown. Lengths beyond
// the first few dozen share a binary heap.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TimerQueue {
public:
    struct Entry {
        double due;
        uint64_t order;  // first come, first served among equal due times
        uint32_t index;
        uint32_t generation;
    };

    void push(double now, double seconds, uint64_t order, uint32_t index, uint32_t generation);
    // The earliest entry due at `now` (by due time, then order), removed; false when none.
    bool popDue(double now, Entry& out);
    // The entry popDue would give next, left in place.
    bool peekDue(double now, Entry& out) const;
    size_t size() const;
    void clear();

private:
    struct Ring {
        double seconds = 0;
        std::vector<Entry> slots;  // capacity is a power of two
        size_t head = 0, count = 0;
        const Entry& front() const { return slots[head]; }
        const Entry& back() const { return slots[(head + count - 1) & (slots.size() - 1)]; }
        void push(const Entry& e);
        void pop();
    };
    static constexpr size_t kMaxRings = 32;
    std::vector<Ring> rings_;
    std::vector<Entry> heap_;
};

}  // namespace engine
