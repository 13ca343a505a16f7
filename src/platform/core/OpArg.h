#pragma once
// The arguments of an operation called by name (messages, level events, buttons, animation
// events): none, one, or a few.
#include <span>
#include <string>

#include "platform/core/Object.h"

namespace engine {

struct OpArg {
    enum class Kind : unsigned char { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    ObjectId o;

    OpArg() = default;
    OpArg(bool v) : kind(Kind::Bool), b(v) {}
    OpArg(int v) : kind(Kind::Int), i(v) {}
    OpArg(float v) : kind(Kind::Float), f(v) {}
    OpArg(double v) : kind(Kind::Float), f(float(v)) {}
    OpArg(const char* v) : kind(Kind::String), s(v) {}
    OpArg(std::string v) : kind(Kind::String), s(std::move(v)) {}
    OpArg(Object* v) : kind(Kind::Object), o(v ? v->id() : ObjectId{}) {}

    // Conversions an operation applies to what it is given (numbers to each other, etc.).
    bool toBool() const;
    int toInt() const;
    float toFloat() const;
    std::string toString() const;
    Object* toObject() const { return Object::resolve(o); }
    static const char* kindName(Kind k);
};

// The arguments of one call. An operation given fewer than it takes gets the defaults of the
// missing ones (0, false, "", nothing); extra ones are left out.
using OpArgs = std::span<const OpArg>;
// The argument at `index`, or an empty one past the end.
const OpArg& argAt(OpArgs args, size_t index);

}  // namespace engine
