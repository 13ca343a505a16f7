#pragma once
// Two kinds of events. LevelEvent: a list of listeners that level data wires (target object,
// operation name, its arguments). Event<Args...>: plain C++ subscribers.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/OpArg.h"
#include "platform/core/Ref.h"

namespace engine {

struct EventListener {
    Ref<Object> target;  // an object, or one of its components
    std::string op;
    std::vector<OpArg> args;  // as many as the operation takes, or none
};

class LevelEvent {
public:
    std::vector<EventListener> listeners;

    // Calls every listener in order, then the code-added callbacks. A target that is gone is
    // skipped; a target without the operation is an error in the log. On an object, the first
    // component that has the operation answers.
    void Invoke() const { Invoke(OpArg()); }
    // The same, and a listener without arguments of its own gets `given` (a slider's value, the
    // collider that entered).
    void Invoke(const OpArg& given) const;
    void AddListener(std::function<void()> f) { extra_.push_back(std::move(f)); }
    void RemoveAllListeners() { extra_.clear(); }
    size_t GetPersistentEventCount() const { return listeners.size(); }

private:
    std::vector<std::function<void()>> extra_;
};

// Subscribers are called in the order they were added; one added twice is called twice, and
// removing takes away one of its entries (the last added).
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // A member of an object: can be removed again by the same pair.
    template <class T>
    void add(T* object, void (T::*method)(Args...)) {
        Entry e;
        e.object = object;
        std::memcpy(e.method, &method, std::min(sizeof(method), sizeof(e.method)));
        e.fn = [object, method](Args... a) { (object->*method)(a...); };
        entries_.push_back(std::move(e));
    }
    template <class T>
    void remove(T* object, void (T::*method)(Args...)) {
        unsigned char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, std::min(sizeof(method), sizeof(key)));
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->object == object && std::memcmp(it->method, key, sizeof(key)) == 0) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    // Any callable; the returned token removes it.
    int add(Fn fn) {
        Entry e;
        e.token = ++lastToken_;
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
        return lastToken_;
    }
    void remove(int token) {
        std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Subscribers added or removed while raising take effect from the next raise.
    void raise(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { raise(args...); }

private:
    struct Entry {
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        int token = 0;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int lastToken_ = 0;
};

}  // namespace engine
