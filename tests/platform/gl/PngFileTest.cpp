// PNG files: what is written reads back pixel for pixel, top row first; bad sizes and paths
// are refused with a reason and leave no file.
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PictureFile.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(PngFile, WrittenPixelsReadBackTopRowFirst) {
    engine::testing::TempDir temp("lowlight-png");
    std::filesystem::path dir = temp.path();
    // 3 x 2: the top row red, green, blue; the bottom row half-transparent white, black, grey.
    std::vector<uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                 255, 255, 255, 128, 0, 0,   0, 255, 128, 128, 128, 255};
    std::string path = (dir / "shot.png").string(), error;
    ASSERT_TRUE(writePng(path, 3, 2, rgba, error)) << error;
    gltest::Picture p;
    ASSERT_TRUE(p.read(path));
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.rgba, rgba);
}

TEST(PngFile, RefusesWhatCannotBeWritten) {
    engine::testing::TempDir temp("lowlight-png");
    std::filesystem::path dir = temp.path();
    struct Case {
        const char* name;
        std::string path;
        int width, height;
        size_t bytes;
        const char* reason;
    } cases[] = {
        {"TooFewBytes", (dir / "a.png").string(), 4, 4, 60, "needs 64 bytes"},
        {"NoSize", (dir / "b.png").string(), 0, 4, 0, "needs 0 bytes"},
        {"NoFolder", (dir / "missing" / "c.png").string(), 1, 1, 4, "cannot be written"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writePng(c.path, c.width, c.height, std::vector<uint8_t>(c.bytes), error))
            << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
