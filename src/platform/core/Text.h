#pragma once
// Small text helpers shared by the tools that print one record a line.
#include <string>
#include <string_view>

namespace engine {

// Backslash, tab, line feed and carriage return as \\ \t \n \r, so any text stays on one line.
inline std::string escapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace engine
