#pragma once
// Reading and writing JSON as engine::Value trees. Level data, templates, dumps and the
// preferences file all go through here; the third-party parser stays inside Json.cpp.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace engine {

// Refusals made before any tree is built, so hostile or broken files cost little.
struct JsonLimits {
    size_t maxBytes = 64u << 20;  // whole document [Units: bytes]
    int maxDepth = 128;           // nested arrays/objects; "[[]]" is 2 deep [Limit: >= 0]
};

struct JsonError {
    std::string message;
    int line = 0;    // 1-based; 0 when unknown
    int column = 0;  // 1-based, counted in bytes; 0 when unknown
};

// Parses a whole document into `out`. `//` and `/* */` comments are allowed; anything but
// whitespace or comments after the value is an error. Integers that fit int64 become Int;
// larger ones and anything with a fraction or exponent become Float. A key repeated within
// one object is an error (content is hand-written, so a repeat is a mistake, not an update).
// Strings must be valid UTF-8. On failure `out` is left untouched and `error` says why.
bool parseJson(std::string_view text, Value& out, JsonError& error, const JsonLimits& limits = {});

// Reads and parses a file. A file that cannot be read gives "cannot read PATH: reason"; a
// parse error keeps the plain message and position, so callers name the file themselves.
bool loadJsonFile(const std::string& path, Value& out, JsonError& error,
                  const JsonLimits& limits = {});

// Prints a value: compact when indent < 0, else one item per line indented by `indent`
// spaces per level. Integers print without a decimal point and floats always with one (or an
// exponent), so the type survives a round trip. A fractional value that is exactly a 32-bit
// float prints in the shortest form that reads back as that same float (0.1f prints "0.1",
// not "0.10000000149011612"); every other value prints in the shortest form that reads back
// as the same double. NaN and infinities print as null. Strings are escaped; invalid UTF-8
// bytes print as U+FFFD so the output always parses.
std::string toJson(const Value& v, int indent = -1);

// "line L, column C: message", or just the message when the line is unknown.
std::string describe(const JsonError& e);

// loadJsonFile with the fault as one line for the developer: "PATH: line L, column C: ...".
bool loadJsonFile(const std::string& path, Value& out, std::string& error,
                  const JsonLimits& limits = {});

}  // namespace engine
