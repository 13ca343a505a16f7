/*
 * Loads a font file and turns its glyphs into coverage bitmaps inside one square texture, each on
 * first request. glyph() looks in a map keyed by code point and size; on a miss it rasterises the
 * outline, finds a free place by shelf packing, uploads the pixels and stores the result. load()
 * has to succeed first; until then the queries return blank or zero values. Loading and glyph
 * misses make GL calls, so they need a current context.
 */
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlTexture.h"

#include "platform/core/ThirdPartyBegin.h"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#include "platform/core/ThirdPartyEnd.h"

namespace engine::gl {

namespace {

constexpr int kAtlasSize = 1024;  // [texels] square
constexpr int kPadding = 1;       // [texels] between glyphs, so bilinear taps stay inside

// The size fills the low 16 bits, which is ample because glyph() clamps it to 200 first. Code
// point 65 at size 16 gives 65 * 65536 + 16 = 4259856.
uint64_t glyphKey(uint32_t codepoint, int size) {
    return (uint64_t(codepoint) << 16) | uint64_t(size);
}

}  // namespace

struct FontAtlas::Impl {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged for as long as `info` is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    bool ready = false;
    GLuint texture = 0;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<unsigned char> bitmap;  // scratch for one glyph
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int penX = kPadding, penY = kPadding, rowHeight = 0;

    ~Impl() {
        if (texture) glDeleteTextures(1, &texture);
    }

    // Factor from font units to pixels that makes ascent minus descent equal `size` pixels.
    float scale(int size) const { return stbtt_ScaleForPixelHeight(&info, float(size)); }

    void makeTexture() {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        std::vector<unsigned char> empty(size_t(kAtlasSize) * kAtlasSize, 0);
        // Rows are one byte per texel without padding; GL's default alignment of 4 would misread
        // widths that are not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     empty.data());
        setSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        // The 2D shader multiplies texels by the tint: coverage must land in alpha.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }

    // A place for a w x h glyph; when the atlas is full it starts over (the glyphs of the
    // next frames are drawn again on demand).
    bool place(int w, int h, int& x, int& y) {
        // A glyph larger than the whole atlas is refused before the pen moves, so it cannot
        // trigger a restart that would not help.
        if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
        // With the pen at 1000, a glyph 30 wide would need 1031 texels, so it opens a new row
        // below the tallest glyph of this one.
        if (penX + w + kPadding > kAtlasSize) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        if (penY + h + kPadding > kAtlasSize) {
            // The map has to be emptied along with the pen reset, because its old texture
            // coordinates would point at texels that new glyphs overwrite.
            glyphs.clear();
            penX = penY = kPadding;
            rowHeight = 0;
        }
        x = penX;
        y = penY;
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        return true;
    }

    Glyph rasterise(uint32_t codepoint, int size) {
        Glyph g;
        int index = stbtt_FindGlyphIndex(&info, int(codepoint));
        float s = scale(size);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        g.advance = float(advance) * s;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, s, s, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0, ax = 0, ay = 0;
        // A space has an empty box. It returns blank but with its advance set, so the pen still
        // moves; a glyph that cannot be placed is handled the same way.
        if (w <= 0 || h <= 0 || !place(w, h, ax, ay)) return g;
        bitmap.assign(size_t(w) * size_t(h), 0);
        stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, s, s, index);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
        // The box is relative to the pen with y down, so y0 is negative for a glyph that rises
        // above the baseline.
        g.x0 = float(x0);
        g.y0 = float(y0);
        g.x1 = float(x1);
        g.y1 = float(y1);
        const float texel = 1.0f / kAtlasSize;
        g.u0 = float(ax) * texel;
        g.v0 = float(ay) * texel;
        g.u1 = float(ax + w) * texel;
        g.v1 = float(ay + h) * texel;
        g.blank = false;
        return g;
    }
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::string& path, std::string& error) {
    // The previous font, its glyphs and its texture go before the new file is opened, so a failed
    // load leaves no font at all.
    impl_ = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = impl_->file.data();
    // A font's header takes 12 bytes; anything shorter is rejected without being parsed.
    int offset = impl_->file.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset)) {
        error = path + ": not a TrueType or OpenType font";
        impl_->file.clear();
        return false;
    }
    impl_->makeTexture();
    impl_->ready = true;
    return true;
}

bool FontAtlas::loaded() const {
    return impl_->ready;
}

// The returned reference points into the map, so a later call that restarts the atlas, or a new
// load(), ends its life. Copy the glyph to keep it.
const FontAtlas::Glyph& FontAtlas::glyph(uint32_t codepoint, int pixelSize) {
    static const Glyph none;
    if (!impl_->ready) return none;
    int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    uint64_t key = glyphKey(codepoint, size);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    Glyph g = impl_->rasterise(codepoint, size);
    // Stored only after rasterising, since place() may clear the map on the way and would take an
    // entry made earlier with it.
    return impl_->glyphs.insert_or_assign(key, g).first->second;
}

bool FontAtlas::hasGlyph(uint32_t codepoint) const {
    // Index 0 is the font's "missing glyph".
    return impl_->ready && stbtt_FindGlyphIndex(&impl_->info, int(codepoint)) != 0;
}

float FontAtlas::kerning(uint32_t left, uint32_t right, int pixelSize) const {
    if (!impl_->ready) return 0;
    int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right))) *
           impl_->scale(size);
}

FontAtlas::Metrics FontAtlas::metrics(int pixelSize) const {
    if (!impl_->ready) return {};
    int size = std::clamp(pixelSize, kMinSize, kMaxSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    float s = impl_->scale(size);
    // Descent is negative, so subtracting it adds its depth. Ascent 1500, descent -500 and gap 100
    // at size 20 give a scale of 0.01, an ascent of 15 and a line height of 21.
    return {float(ascent) * s, float(ascent - descent + gap) * s};
}

unsigned FontAtlas::texture() const {
    return impl_->texture;
}

}  // namespace engine::gl
