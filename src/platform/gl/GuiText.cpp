/*
 * Decodes UTF-8 into code points, splits them into lines and places one quad per visible glyph.
 * draw() and measure() both go through layout(), which refills the shared codepoints_ and lines_,
 * so a result lasts until the next call. Lines are index ranges into codepoints_, and the same
 * advance() drives both breaking and drawing, which keeps measured widths and pen positions in
 * step.
 */
#include "platform/gl/GuiText.h"

#include <cmath>

#include "platform/gl/Batch2D.h"
#include "platform/gl/FontAtlas.h"

namespace engine::gl {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts, or 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could lead only overlong forms, and bytes above 0xF4 only values past
    // U+10FFFF, so none of them counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool decodeOne(std::string_view text, size_t at, int length, uint32_t& cp) {
    if (at + size_t(length) > text.size()) return false;
    // The mask strips the length bits from the lead byte. For C3 A9 it leaves 3, and the loop then
    // makes (3 << 6) | 0x29 = 0xE9.
    cp = length == 1 ? uint32_t(text[at]) & 0x7F : uint32_t(text[at]) & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(text[at + size_t(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. It rejects overlong forms: E0
    // 80 AF decodes to 0x2F, below 0x800. Surrogates and values past U+10FFFF fail too.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= minimum[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// This and verticalSlot() rely on TextAnchor counting row by row from the upper left: value 4
// gives slot 1 in both, the centre.
int horizontalSlot(TextAnchor a) {  // 0 left, 1 centre, 2 right
    return int(a) % 3;
}
int verticalSlot(TextAnchor a) {  // 0 upper, 1 middle, 2 lower
    return int(a) / 3;
}

}  // namespace

void decodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        int length = sequenceLength(static_cast<unsigned char>(text[i]));
        uint32_t cp = 0;
        if (length > 0 && decodeOne(text, i, length, cp)) {
            out.push_back(cp);
            i += size_t(length);
        } else {
            out.push_back(kReplacement);
            // Moving one byte on finds the next good character early. E2 82 41 gives two
            // replacements and then 'A'.
            ++i;
        }
    }
}

float GuiText::advance(FontAtlas& font, size_t i, int size) {
    float a = font.glyph(codepoints_[i], size).advance;
    // Kerning looks at the next code point even when that one starts a new line, so widths do not
    // depend on where lines break.
    if (i + 1 < codepoints_.size()) a += font.kerning(codepoints_[i], codepoints_[i + 1], size);
    return a;
}

void GuiText::breakLines(FontAtlas& font, const TextBox& box) {
    lines_.clear();
    Line line;
    size_t lastSpace = SIZE_MAX;  // in the current line
    float widthAtSpace = 0;
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            line.end = i;
            lines_.push_back(line);
            line = {i + 1, i + 1, 0};
            lastSpace = SIZE_MAX;
            continue;
        }
        float a = advance(font, i, box.fontSize);
        // Without a space in the current line there is nowhere to break, so a long word runs past
        // the box.
        bool overflows = box.wordWrap && line.width + a > box.width && lastSpace != SIZE_MAX;
        if (overflows && cp != ' ') {
            // The line ends before its last space; the word moves to the next line.
            lines_.push_back({line.begin, lastSpace, widthAtSpace});
            line.begin = lastSpace + 1;
            // Takes the finished part and its space off the running width. With 10 px glyphs and a
            // 50 px box, "abc def" overflows at 'e': the first line is 30 wide, and 50 - (30 + 10)
            // leaves 10 for the 'd' already passed.
            line.width -= widthAtSpace + advance(font, lastSpace, box.fontSize);
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = line.width;
        }
        line.width += a;
    }
    // The last line is added even when empty, so empty text measures one line high and a trailing
    // newline adds another.
    line.end = codepoints_.size();
    lines_.push_back(line);
}

void GuiText::layout(FontAtlas& font, const TextBox& box, std::string_view text) {
    decodeUtf8(text, codepoints_);
    breakLines(font, box);
}

void GuiText::measure(FontAtlas& font, const TextBox& box, std::string_view text, float& width,
                      float& height) {
    layout(font, box, text);
    width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    height = float(lines_.size()) * font.metrics(box.fontSize).lineHeight;
}

void GuiText::draw(FontAtlas& font, Batch2D& batch, const TextBox& box, std::string_view text) {
    if (text.empty() || !font.loaded()) return;
    layout(font, box, text);
    FontAtlas::Metrics m = font.metrics(box.fontSize);
    float blockHeight = float(lines_.size()) * m.lineHeight;
    // Slots 0, 1 and 2 give none, half or all of the spare height. Text taller than the box makes
    // this negative, so middle text overflows evenly above and below.
    float top = box.y + (box.height - blockHeight) * 0.5f * float(verticalSlot(box.alignment));
    float baseline = std::round(top + m.ascent);
    for (const Line& line : lines_) {
        float slack = box.width - line.width;
        float pen = std::round(box.x + slack * 0.5f * float(horizontalSlot(box.alignment)));
        for (size_t i = line.begin; i < line.end; ++i) {
            FontAtlas::Glyph g = font.glyph(codepoints_[i], box.fontSize);
            if (!g.blank)
                batch.quad({pen + g.x0, baseline + g.y0, pen + g.x1, baseline + g.y1, g.u0, g.v0,
                            g.u1, g.v1},
                           box.color, font.texture());
            pen += advance(font, i, box.fontSize);
        }
        baseline += std::round(m.lineHeight);
    }
}

}  // namespace engine::gl
