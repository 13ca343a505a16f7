#pragma once
// Timed sequences: C++20 coroutines returning engine::Co, owned by the behaviour that starts
// them. They run synchronously up to the first co_await and then resume from the frame loop.
//
//   engine::Co DoorOpen::Open() {
//       co_await engine::wait(1.5f);  // scaled game time
//       dclosed = false;
//   }
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct Co {
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
        Co get_return_object() { return Co(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Co() = default;
    explicit Co(Handle h) : handle(h) {}
    Co(Co&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Co& operator=(Co&& o) noexcept;
    Co(const Co&) = delete;
    ~Co();

    // Awaiting another sequence runs it and resumes when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    Handle handle;
};

// A started sequence; stale handles are harmless.
struct Coroutine {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

namespace detail {
enum class WaitKind : uint8_t { NextFrame, Scaled, Realtime, FixedStep, EndOfFrame, Until };
void suspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                    std::function<bool()> pred);

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        suspendCurrent(h, kind, seconds, std::move(pred));
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled game time; a wait of 0 (or less) lasts until the next frame.
inline detail::WaitAwaiter wait(double seconds) {
    return {detail::WaitKind::Scaled, seconds, {}};
}
inline detail::WaitAwaiter waitRealtime(double seconds) {
    return {detail::WaitKind::Realtime, seconds, {}};
}
// Resumes in the next frame's sequence phase, wherever in this frame it was begun.
inline detail::WaitAwaiter nextFrame() {
    return {detail::WaitKind::NextFrame, 0, {}};
}
inline detail::WaitAwaiter fixedStep() {
    return {detail::WaitKind::FixedStep, 0, {}};
}
inline detail::WaitAwaiter endOfFrame() {
    return {detail::WaitKind::EndOfFrame, 0, {}};
}
// Resumes on the first frame the predicate holds (checked once per frame, after Update).
// With g++ 12, a lambda that captures something with a destructor (a shared_ptr, say)
// must not be a temporary inside the co_await: name the awaiter first
// (`auto over = waitWhile([flag] {...}); co_await over;`), or the capture is destroyed twice.
inline detail::WaitAwaiter waitUntil(std::function<bool()> pred) {
    return {detail::WaitKind::Until, 0, std::move(pred)};
}
inline detail::WaitAwaiter waitWhile(std::function<bool()> pred) {
    return {detail::WaitKind::Until, 0, [p = std::move(pred)] { return !p(); }};
}

}  // namespace engine
