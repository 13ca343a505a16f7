// Programmer errors stop the program with the place and the reason, whatever the build type.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

TEST(AssertDeathTest, AFailedAssertionNamesFileLineAndMessageAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int line = __LINE__ + 1;
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic " + std::string("broke")),
                 "fatal: .*AssertTest\\.cpp:" + std::to_string(line) +
                     ": arithmetic broke \\(1 \\+ 1 == 3 is false\\)");
    EXPECT_DEATH(
        {
            Runtime first;
            Runtime second;
        },
        "fatal: .*Runtime\\.cpp:[0-9]+: a second engine::Runtime was created while one exists");
    ENGINE_ASSERT(true, "a holding condition is silent");
}
