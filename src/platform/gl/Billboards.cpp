/*
 * Appends particles and text to the caller's vertex list as triangles, six vertices a quad.
 * Particles are spread along the given camera axes; text is split into lines, laid out in font
 * units by stb_easy_font, then scaled and placed by the object's matrix. Both paths end in
 * pushQuad(), and neither clears the list, so several systems and texts can share it.
 */
#include "platform/gl/Billboards.h"

#include <algorithm>
#include <string>

#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

#include <stb/stb_easy_font.h>
#include "platform/core/ThirdPartyBegin.h"
#include "platform/core/ThirdPartyEnd.h"

namespace engine::gl {

namespace {

// Corners must run around the quad's edge, because triangles 0-1-2 and 0-2-3 share the diagonal
// from 0 to 2.
void pushQuad(const Vector3 (&corner)[4], Color c, std::vector<QuadVertex>& out) {
    static const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        const Vector3& p = corner[i];
        out.push_back({{p.x, p.y, p.z}, {0, 0, -1}, {uv[i][0], uv[i][1]}, {c.r, c.g, c.b, c.a}});
    }
}

// The font's own units: a line is 12 tall; the default font size maps 12 units to 1.3 m.
constexpr float kFontLine = 12;
constexpr float kDefaultFontSize = 13;

// Easy-font vertices: x, y, z floats and four colour bytes, four per quad.
struct FontVertex {
    // The layout must match what stb_easy_font_print writes, 16 bytes a vertex.
    float x, y, z;
    unsigned char rgba[4];
};

// The share of the block's width left of the anchor: value 5 is column 2, giving 1, while
// anchorRow() makes it row 1, giving 0.5.
float anchorColumn(TextAnchor a) {
    int i = int(a) % 3;  // left, centre, right
    return float(i) * 0.5f;
}
float anchorRow(TextAnchor a) {
    int i = int(a) / 3;  // upper, middle, lower
    return float(i) * 0.5f;
}

}  // namespace

void appendParticleQuads(const ParticleSystem& system, Vector3 right, Vector3 up,
                         std::vector<QuadVertex>& out) {
    for (const Particle& p : system.particles()) {
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vector3 corner[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                   p.position + r - u};
        pushQuad(corner, p.color, out);
    }
}

void appendTextQuads(const TextMesh& text, const Matrix4x4& toWorld, std::vector<QuadVertex>& out) {
    if (text.text.empty()) return;
    float size = text.fontSize > 0 ? float(text.fontSize) : kDefaultFontSize;
    // With characterSize 1 and size 13 this is 1.3 / 12, about 0.108 m.
    float unit = text.characterSize * size * 0.1f / kFontLine;  // [m] per font unit
    std::string all = text.text;
    float blockWidth = float(stb_easy_font_width(all.data()));
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = all.find('\n', start);
        // Empty lines are kept, even one after a final newline, and add to the block's height.
        lines.push_back(all.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    float step = kFontLine * text.lineSpacing;
    float blockHeight = step * float(lines.size());
    float x0 = -blockWidth * anchorColumn(text.anchor);
    // Two lines at spacing 1 are 24 units high, so a middle anchor starts them at -12.
    float y0 = -blockHeight * anchorRow(text.anchor);  // font y runs down
    // Room for 2000 quads; the font stops when it is full, so a longer line is cut short. Being
    // static, it is shared between calls, which must not overlap.
    static FontVertex buffer[4 * 2000];                // quads of one line
    for (size_t li = 0; li < lines.size(); ++li) {
        std::string& line = lines[li];
        float w = float(stb_easy_font_width(line.data()));
        float align = text.alignment == TextMesh::Alignment::Left     ? 0
                      : text.alignment == TextMesh::Alignment::Center ? (blockWidth - w) * 0.5f
                                                                      : blockWidth - w;
        unsigned char rgba[4] = {255, 255, 255, 255};
        int quads = stb_easy_font_print(x0 + align, y0 + step * float(li), line.data(), rgba,
                                        buffer, int(sizeof buffer));
        for (int q = 0; q < quads; ++q) {
            Vector3 corner[4];
            for (int k = 0; k < 4; ++k) {
                const FontVertex& v = buffer[q * 4 + k];
                // y is negated because the object's y runs up.
                corner[k] = toWorld.MultiplyPoint3x4({v.x * unit, -v.y * unit, 0});
            }
            pushQuad(corner, text.color, out);
        }
    }
}

}  // namespace engine::gl
