#pragma once
// A TrueType font rasterised on demand into one glyph atlas texture (single channel, read as
// white with coverage in alpha), per pixel size.
#include <cstdint>
#include <memory>
#include <string>

namespace engine::gl {

class FontAtlas {
public:
    // One glyph at one size. Offsets are pixels from the pen on the baseline, y down.
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;  // [px]
        bool blank = true;  // nothing to draw (a space)
    };
    struct Metrics {
        float ascent = 0;      // above the baseline [px]
        float lineHeight = 0;  // baseline to baseline [px]
    };

    static constexpr int kMinSize = 1, kMaxSize = 200;  // [px]; sizes are clamped to these

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font file and makes the atlas texture (needs a current context). False with
    // the reason in `error` when the file is missing or is not a font.
    bool load(const std::string& path, std::string& error);
    bool loaded() const;

    // The glyph for a code point; one the font lacks is its "missing glyph" box.
    const Glyph& glyph(uint32_t codepoint, int pixelSize);
    bool hasGlyph(uint32_t codepoint) const;
    float kerning(uint32_t left, uint32_t right, int pixelSize) const;  // [px]
    Metrics metrics(int pixelSize) const;
    unsigned texture() const;  // GL name of the atlas

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
