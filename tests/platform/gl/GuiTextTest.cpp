// Text: UTF-8 decoding, and lines laid out in their box by wrap and alignment.
#include "GuiFxSupport.h"
#include "platform/gl/Batch2D.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GuiText.h"

using namespace engine;
using namespace engine::gl;

namespace {

// Malformed input costs one U+FFFD per byte, not one per sequence: the two-byte overlong form
// gives two and the three-byte surrogate gives three. Decoding goes on after a bad byte, as the
// 'z' after the stray one shows. A valid sequence joins its payload bits: E2 82 AC gives 2, 02 and
// 2C, which make 0x20AC.
TEST(Utf8, DecodesCodePointsAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"ASCII", "Hi!", {'H', 'i', '!'}},
        {"Cyrillic", "Жук", {0x416, 0x443, 0x43A}},
        {"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x94\x91", {0x20AC, 0x1F511}},
        {"stray continuation", "a\x80z", {'a', 0xFFFD, 'z'}},
        {"cut short at the end", "a\xD0", {'a', 0xFFFD}},
        {"overlong form", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
    };
    // Shared by the cases, so decodeUtf8 has to replace what the vector held, not add to it.
    std::vector<uint32_t> out;
    for (const Case& c : cases) {
        decodeUtf8(c.text, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

class GuiTextTest : public guifx::GlContext {
protected:
    void SetUp() override {
        GlContext::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(font.load(LOWLIGHT_SOURCE_DIR "/content/fonts/DejaVuSans.ttf", error)) << error;
    }
    // Loaded anew for each test and destroyed with it, while the suite's window and GL context
    // still exist.
    FontAtlas font;
    GuiText text;
};

// Measures the same text with wrapping off and on, in a box 60 pixels wide. Off, it stays one line
// and runs past the box; on, it must fit and take at least two lines.
TEST_F(GuiTextTest, WordWrapBreaksAtSpacesToFitTheWidth) {
    TextBox box{0, 0, 60, 100, 16, TextAnchor::UpperLeft, false, Color::white};
    float oneLineW = 0, oneLineH = 0, wrappedW = 0, wrappedH = 0;
    text.measure(font, box, "one two three four", oneLineW, oneLineH);
    box.wordWrap = true;
    text.measure(font, box, "one two three four", wrappedW, wrappedH);
    float lineHeight = font.metrics(16).lineHeight;
    EXPECT_NEAR(oneLineH, lineHeight, 0.01);
    EXPECT_GT(oneLineW, 60);
    EXPECT_LE(wrappedW, 60);
    EXPECT_GE(wrappedH, 2 * lineHeight - 0.01);
    // A word longer than the box stays whole on its line.
    text.measure(font, box, "unbreakable", wrappedW, wrappedH);
    EXPECT_NEAR(wrappedH, lineHeight, 0.01);
    // The measured width may therefore exceed the box even with wrapping on.
    EXPECT_GT(wrappedW, 60);
}

TEST_F(GuiTextTest, TheFontCoversLatinAndCyrillic) {
    // 0x401 lies outside the main run of Russian letters, 0x410 to 0x44F, so it is asked for
    // separately.
    for (uint32_t cp : {uint32_t('A'), uint32_t('z'), 0x416u, 0x44Fu, 0x401u})
        EXPECT_TRUE(font.hasGlyph(cp)) << std::hex << cp;
    EXPECT_FALSE(font.hasGlyph(0xE000));  // private use: drawn as the missing-glyph box
}

TEST_F(GuiTextTest, AFileThatIsNotAFontIsRefused) {
    FontAtlas bad;
    std::string error;
    EXPECT_FALSE(bad.load(LOWLIGHT_SOURCE_DIR "/content/fonts/DejaVuSans-LICENSE.txt", error));
    EXPECT_NE(error.find("not a TrueType or OpenType font"), std::string::npos) << error;
    EXPECT_FALSE(bad.load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(bad.loaded());
    // A font that failed to load can still be asked for a glyph, and answers with a blank one.
    EXPECT_TRUE(bad.glyph('A', 16).blank);
}

}  // namespace
