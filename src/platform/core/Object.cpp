#include "platform/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct HandleTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    uint32_t freeHead = 0;
    size_t live = 0;

    ObjectId acquire(Object* o) {
        uint32_t index = freeHead;
        if (index) {
            freeHead = slots[index].nextFree;
        } else {
            index = uint32_t(slots.size());
            slots.emplace_back();
        }
        slots[index].object = o;
        ++live;
        return {index, slots[index].generation};
    }
    void release(ObjectId id) {
        Slot& s = slots[id.index];
        s.object = nullptr;
        ++s.generation;  // every handle to the old object now fails to resolve
        s.nextFree = freeHead;
        freeHead = id.index;
        --live;
    }
};
// Never destroyed: objects in other statics (the asset cache) may outlive any exit order.
HandleTable& table() {
    static HandleTable* t = new HandleTable;
    return *t;
}
}  // namespace

Object::Object() : id_(table().acquire(this)) {}
Object::Object(const Object&) : id_(table().acquire(this)) {}
Object& Object::operator=(const Object&) {
    return *this;
}
Object::~Object() {
    table().release(id_);
}

Object* Object::resolve(ObjectId id) {
    const HandleTable& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::liveCount() {
    return table().live;
}

}  // namespace engine
