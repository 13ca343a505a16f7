/*
 * Words each value type with its article, ready to drop into an error message.
 */
#include "platform/core/Value.h"

namespace engine {

const char* Value::typeName() const {
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Int:
            return "an integer";
        case Type::Float:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    // Reached only when no case matches, as for a variant left valueless by an exception.
    return "null";
}

}  // namespace engine
