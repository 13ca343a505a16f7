#pragma once
// Support shared by the media modules (animation, audio, rendering): the list of enabled
// components of one type that a subsystem walks each frame, and the "where" of a warning.
// Header-only, so a module that includes it does not link against the render module.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine::media {

// Enabled components of one type, in the order they were enabled. A component keeps its own
// slot (`int T::*Slot`, -1 when absent). Removing while the list is walked leaves a hole that
// is closed once the walk ends, so the walk never skips or repeats an entry.
template <class T, int T::*Slot>
class ComponentList {
public:
    void add(T* item) {
        if (item->*Slot >= 0) return;
        item->*Slot = int(items_.size());
        items_.push_back(item);
    }
    void remove(T* item) {
        int slot = item->*Slot;
        if (slot < 0) return;
        if (walking_) {
            items_[size_t(slot)] = nullptr;
            holes_ = true;
        } else {
            T* last = items_.back();
            items_[size_t(slot)] = last;
            last->*Slot = slot;
            items_.pop_back();
        }
        item->*Slot = -1;
    }
    // Calls f(item) for each entry, including ones added during the walk.
    template <class F>
    void forEach(F&& f) {
        ++walking_;
        for (size_t i = 0; i < items_.size(); ++i)
            if (T* t = items_[i]) f(t);
        if (--walking_ == 0 && holes_) compact();
    }
    const std::vector<T*>& items() const { return items_; }  // may hold nulls during a walk
    size_t size() const { return items_.size(); }

private:
    void compact() {
        size_t out = 0;
        for (T* t : items_)
            if (t) {
                t->*Slot = int(out);
                items_[out++] = t;
            }
        items_.resize(out);
        holes_ = false;
    }
    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

// "Door/Leaf: Animation" — the object path and the component's type, for warnings.
inline std::string where(const Component* c) {
    std::string path = c->gameObject() ? c->gameObject()->path() : std::string("(no object)");
    return path + ": " + c->type().name;
}

}  // namespace engine::media
