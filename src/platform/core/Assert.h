#pragma once
// Programmer errors: ENGINE_ASSERT(cond, "message") prints the file, the line and the message
// to stderr and aborts when `cond` is false, in every build type. The message (a string
// literal or a std::string) is built only on failure. Bad data never comes here: it gets a
// log line and a refusal instead.
#include <string_view>

namespace engine::detail {
[[noreturn]] void assertFailed(const char* file, int line, const char* condition,
                               std::string_view message);
}  // namespace engine::detail

#define ENGINE_ASSERT(cond, message)                                              \
    do {                                                                          \
        if (!(cond)) [[unlikely]]                                                 \
            ::engine::detail::assertFailed(__FILE__, __LINE__, #cond, (message)); \
    } while (false)
