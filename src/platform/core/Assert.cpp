/*
 * Reports a failed assertion on stderr, then aborts.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void assertFailed(const char* file, int line, const char* condition, std::string_view message) {
    // A string_view need not end in a null, so its length is passed.
    std::fprintf(stderr, "fatal: %s:%d: %.*s (%s is false)\n", file, line, int(message.size()),
                 message.data(), condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
