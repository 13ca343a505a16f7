#pragma once
// Bounds on the level-data numbers that cost time or memory (an agent's radius, a particle
// count). A component declares each bound beside the field it bounds, with its unit, and
// registers it once; the loader refuses a value outside it with an error that names the file,
// the object and the field, so `lowlight validate` and the game reject the same data.
//
//   float radius = 0.5f;  // [m] kept from other agents
//   static constexpr Limit radiusLimit{"radius", 0, 50, "m", Limit::Above};
//   ...
//   ENGINE_LIMITS(NavMeshAgent, radiusLimit, heightLimit)   // in the .cpp
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Macros.h"

namespace engine {

struct TypeInfo;

struct Limit {
    enum Low : bool { AtLeast = false, Above = true };
    const char* field;
    double lo, hi;     // inclusive, except lo with Above
    const char* unit;  // "m", "particles/s"; "" for a plain count
    Low low = AtLeast;

    // Compared as a float field holds the bounds, so that a float set to 0.01 passes 0.01.
    bool allows(double v) const {
        double l = double(float(lo)), h = double(float(hi));
        return (low == Above ? v > l : v >= l) && v <= h;
    }
    // The value code may use: inside the bound (the low end of an Above bound is left to
    // the caller, which keeps its own fallback for a value of 0 or less).
    double clamp(double v) const { return v > hi ? hi : (low == AtLeast && v < lo ? lo : v); }
    // "above 0 up to 50 m", "0..100000 particles/s"
    std::string text() const;
};

namespace limits {
void add(std::string_view typeName, std::vector<const Limit*> list);
// The bound of a field of `type` or of one of its registered bases, or null.
const Limit* find(const TypeInfo& type, std::string_view field);
// Every registered bound, by type name then field, for the README table and tests.
struct Entry {
    std::string type;
    const Limit* limit;
};
std::vector<Entry> all();
}  // namespace limits

#define ENGINE_LIMIT_PTR_(l) &EngineLimitsType_::l,
#define ENGINE_LIMITS(Type, ...)                                                         \
    static const bool engineLimits_##Type = [] {                                         \
        using EngineLimitsType_ = Type;                                                  \
        ::engine::limits::add(#Type, {ENGINE_FOR_EACH(ENGINE_LIMIT_PTR_, __VA_ARGS__)}); \
        return true;                                                                     \
    }();

}  // namespace engine
