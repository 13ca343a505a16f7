#pragma once
// Base of everything that lives in the runtime and can be referred to: objects, components,
// assets. Each carries a handle (slot + generation) so that weak references can tell when
// their target is gone instead of dangling.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&);             // a copy is a new object with its own handle
    Object& operator=(const Object&);  // keeps this object's handle

    ObjectId id() const { return id_; }
    // The live object behind a handle, or nullptr once it has been deleted.
    static Object* resolve(ObjectId id);
    // Count of live objects (tests and leak checks).
    static size_t liveCount();

protected:
    Object();

private:
    ObjectId id_;
};

}  // namespace engine
