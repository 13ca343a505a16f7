/*
 * Turns the loosely typed arguments of a by-name call into the type an operation asks for. The
 * kind tag picks the one stored value that is read, and what has no sensible conversion becomes
 * false, 0 or an empty string instead of an error.
 */
#include "platform/core/OpArg.h"

#include <cstdlib>

namespace engine {

bool OpArg::toBool() const {
    switch (kind) {
        case Kind::Bool:
            return b;
        case Kind::Int:
            return i != 0;
        case Kind::Float:
            return f != 0;
        case Kind::String:
            // Text is matched exactly, so "True" and "2" are false although the integer 2 is true.
            return s == "true" || s == "1";
        case Kind::Object:
            // The handle is resolved at each call, so an argument whose object has since been
            // deleted turns false.
            return toObject() != nullptr;
        case Kind::None:
            return false;
    }
    return false;
}
int OpArg::toInt() const {
    switch (kind) {
        case Kind::Bool:
            return b ? 1 : 0;
        case Kind::Int:
            return i;
        case Kind::Float:
            // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
            return int(f);
        case Kind::String:
            // Reads leading digits only: "12abc" gives 12, "abc" gives 0.
            return std::atoi(s.c_str());
        default:
            return 0;
    }
}
float OpArg::toFloat() const {
    switch (kind) {
        case Kind::Bool:
            return b ? 1.f : 0.f;
        case Kind::Int:
            return float(i);
        case Kind::Float:
            return f;
        case Kind::String:
            return std::strtof(s.c_str(), nullptr);
        default:
            return 0;
    }
}
std::string OpArg::toString() const {
    switch (kind) {
        case Kind::Bool:
            return b ? "true" : "false";
        case Kind::Int:
            return std::to_string(i);
        case Kind::Float:
            return std::to_string(f);
        case Kind::String:
            return s;
        default:
            return "";
    }
}
const OpArg& argAt(OpArgs args, size_t index) {
    // Static, so the reference returned for a missing argument stays valid after the call.
    static const OpArg none;
    return index < args.size() ? args[index] : none;
}

const char* OpArg::kindName(Kind k) {
    switch (k) {
        case Kind::None:
            return "nothing";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Object:
            return "an object";
    }
    return "nothing";
}

}  // namespace engine
