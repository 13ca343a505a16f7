#pragma once
// Lays out UTF-8 text in a box (lines, word wrap, the nine alignments) and adds one quad per
// glyph to a 2D batch.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/TextAnchor.h"

namespace engine::gl {

class Batch2D;
class FontAtlas;

struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;  // top-left corner and size [px]
    int fontSize = 16;                          // [px]
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;  // break lines at spaces to fit the width
    Color color = Color::white;
};

class GuiText {
public:
    // Draws `text` in `box` with `font`; text past the box is not clipped (as labels overflow).
    void draw(FontAtlas& font, Batch2D& batch, const TextBox& box, std::string_view text);
    // The size the text takes: widest line and lines' height [px].
    void measure(FontAtlas& font, const TextBox& box, std::string_view text, float& width,
                 float& height);

private:
    struct Line {
        size_t begin = 0, end = 0;  // code points [begin, end)
        float width = 0;            // [px]
    };
    void layout(FontAtlas& font, const TextBox& box, std::string_view text);
    float advance(FontAtlas& font, size_t i, int size);
    void breakLines(FontAtlas& font, const TextBox& box);

    // Reused from call to call: no allocation once warm.
    std::vector<uint32_t> codepoints_;
    std::vector<Line> lines_;
};

// Decodes UTF-8; a malformed sequence becomes U+FFFD, one per bad byte.
void decodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace engine::gl
