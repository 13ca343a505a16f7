/*
 * Turns the frame's GUI draws and UI drawables into coloured, textured quads in one 2D batch.
 * paint() collects the drawables, opens the batch, sends the entries through uiDraw() or guiDraw()
 * by kind, and closes the batch. GuiAssets supplies the textures and fonts on the way, and GuiText
 * adds the glyph quads to the same batch. What is added later is meant to lie on top, so
 * backgrounds go in before their text. init() must succeed first, or paint() returns at once.
 */
#include "platform/gl/GuiPainter.h"

#include <algorithm>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/gl/Batch2D.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GuiAssets.h"
#include "platform/gl/GuiText.h"
#include "platform/render/Material.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIDrawables.h"

namespace engine::gl {

namespace {

constexpr int kDefaultFontSize = 16;  // [px] for styles that leave it 0
constexpr const char* kDefaultFont = "/fonts/DejaVuSans.ttf";

// The built-in look of boxes, buttons and sliders (the GUI tint multiplies it).
constexpr Color kBoxPanel{0.08f, 0.08f, 0.1f, 0.75f};
constexpr Color kButtonPanel{0.22f, 0.22f, 0.26f, 0.9f};
constexpr Color kSliderTrack{0.15f, 0.15f, 0.18f, 0.9f};
constexpr Color kSliderFill{0.6f, 0.62f, 0.7f, 1};

Quad2D quadOf(const Rect& r) {
    return {r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1};
}

// How DrawTexture's scale modes place a w x h picture in `r`.
Quad2D fitted(const Rect& r, ScaleMode mode, int w, int h) {
    Quad2D q = quadOf(r);
    // An unknown picture size or an empty box would divide by zero in the ratios below, so both
    // fall back to stretching.
    if (mode == ScaleMode::StretchToFill || w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0)
        return q;
    float picture = float(w) / float(h), box = r.width / r.height;
    if (mode == ScaleMode::ScaleToFit) {
        // The tighter side decides the scale and the other is centred. A 200 x 100 picture in a
        // 100 x 100 box has ratio 2 against 1, so it becomes 100 x 50 and starts 25 down.
        float sw = picture > box ? r.width : r.height * picture;
        float sh = picture > box ? r.width / picture : r.height;
        float x = r.x + (r.width - sw) / 2, y = r.y + (r.height - sh) / 2;
        return {x, y, x + sw, y + sh, 0, 0, 1, 1};
    }
    // ScaleAndCrop: fill the box, cutting the picture's overhang evenly.
    float keepU = picture > box ? box / picture : 1, keepV = picture > box ? 1 : picture / box;
    // The quad keeps the whole box and the texture coordinates shrink instead. The same 200 x 100
    // picture in a square box keeps half its width, so u runs from 0.25 to 0.75.
    q.u0 = (1 - keepU) / 2;
    q.u1 = 1 - q.u0;
    q.v0 = (1 - keepV) / 2;
    q.v1 = 1 - q.v0;
    return q;
}

// The left `fill` of a quad, picture cut to match.
Quad2D filledFromLeft(Quad2D q, float fill) {
    // Clamping keeps the quad inside its original edges. With fill 0.25 a 200 px wide quad becomes
    // 50 px wide and shows the left quarter of the picture, unsquashed.
    fill = std::clamp(fill, 0.0f, 1.0f);
    q.x1 = q.x0 + (q.x1 - q.x0) * fill;
    q.u1 = q.u0 + (q.u1 - q.u0) * fill;
    return q;
}

}  // namespace

struct GuiPainter::Impl {
    Batch2D batch;
    GuiAssets assets;
    GuiText text;
    std::vector<UIDrawable> layers;  // reused every frame
    bool ready = false;

    const Texture* liveTexture(ObjectId id) {
        return dynamic_cast<const Texture*>(Object::resolve(id));
    }

    void label(FontAtlas& font, const Rect& r, std::string_view s, int size, TextAnchor align,
               bool wrap, Color color) {
        // A size of zero or less means the style left it unset, so the default takes its place
        // before layout.
        TextBox box{r.x,   r.y,  r.width, r.height, size > 0 ? size : kDefaultFontSize,
                    align, wrap, color};
        text.draw(font, batch, box, s);
    }

    void guiTexture(const GUIDraw& d) {
        const Texture* t = liveTexture(d.textureId);
        unsigned gl = t ? assets.texture(t) : assets.texture(d.textureId, d.texture);
        // The size is known just for a live texture. For one found by name it stays 0, so fitted()
        // stretches the picture over the rectangle whatever the scale mode.
        int w = t ? t->width : 0, h = t ? t->height : 0;
        batch.quad(fitted(d.rect, d.scaleMode, w, h), d.color, gl);
    }

    // A style's background picture behind a text draw; false when its style has none.
    bool styleBackground(const GUIDraw& d, Color tint) {
        const Texture* t = liveTexture(d.textureId);
        if (t) batch.quad(quadOf(d.rect), tint, assets.texture(t));
        return t != nullptr;
    }

    void guiDraw(const GUIDraw& d) {
        FontAtlas& font = assets.font(d.fontId);
        switch (d.kind) {
            case GUIDrawKind::Texture:
                guiTexture(d);
                return;
            case GUIDrawKind::Label:
                // The background takes only the alpha of the label's colour, so it fades with the
                // text without being dyed by it.
                styleBackground(d, {1, 1, 1, d.color.a});
                label(font, d.rect, d.text, d.fontSize, d.alignment, d.wordWrap, d.color);
                return;
            case GUIDrawKind::Box:
            case GUIDrawKind::Button: {
                Color panel = d.kind == GUIDrawKind::Box ? kBoxPanel : kButtonPanel;
                if (!styleBackground(d, d.color))
                    batch.quad(quadOf(d.rect), panel * d.color, assets.white());
                label(font, d.rect, d.text, d.fontSize, d.alignment, d.wordWrap, d.textColor);
                return;
            }
        }
    }

    unsigned pictureOf(const UIDrawable& d) {
        // A direct texture wins over a sprite name. White leaves the quad's colour unchanged when
        // multiplied, so a drawable with neither shows as a flat panel.
        if (d.texture) return assets.texture(d.texture);
        if (!d.spriteName.empty()) return assets.sprite(d.spriteName);
        return assets.white();  // a plain coloured panel
    }

    void slider(const UIDrawable& d) {
        const Rect& r = d.rect;
        // The track is a third of the height, but at least 2 px so that it stays visible. For a 30
        // px high slider it is 10 px, placed 10 px down.
        float trackH = std::max(2.0f, r.height / 3);
        Rect track{r.x, r.y + (r.height - trackH) / 2, r.width, trackH};
        batch.quad(quadOf(track), kSliderTrack * d.color, assets.white());
        batch.quad(filledFromLeft(quadOf(track), d.fill), kSliderFill * d.color, assets.white());
        // The handle is a square centred on the fill position, so at either end half of it sticks
        // out past the rectangle. With width 200, height 30 and fill 0.5 it spans 85 to 115 from
        // the left edge.
        float handle = r.height, at = r.x + r.width * std::clamp(d.fill, 0.0f, 1.0f);
        batch.quad(quadOf({at - handle / 2, r.y, handle, handle}), d.color, assets.white());
    }

    void uiDraw(const UIDrawable& d) {
        switch (d.kind) {
            case UIDrawKind::Image:
                batch.quad(filledFromLeft(quadOf(d.rect), d.fill), d.color, pictureOf(d));
                return;
            case UIDrawKind::Text:
                label(assets.font(d.font), d.rect, d.text, d.fontSize, d.alignment, true, d.color);
                return;
            case UIDrawKind::Slider:
                slider(d);
                return;
        }
    }
};

GuiPainter::GuiPainter() : impl_(std::make_unique<Impl>()) {}
GuiPainter::~GuiPainter() = default;

bool GuiPainter::init(const std::string& contentDir, std::string& error) {
    // Cleared first, so a failed second init() also stops paint() from using the batch.
    impl_->ready = false;
    if (!impl_->batch.init(error)) return false;
    std::string fontError;
    // A missing font does not fail init(): GuiText::draw() returns early for an atlas that is not
    // loaded, and pictures need no font.
    if (!impl_->assets.init(contentDir + kDefaultFont, fontError))
        Log::warning("GUI: the default font cannot be read (" + fontError + "); text is not drawn");
    impl_->ready = true;
    return true;
}

void GuiPainter::paint(int width, int height) {
    Impl& p = *impl_;
    if (!p.ready || width <= 0 || height <= 0) return;
    // Layouts are in the game's screen pixels; the framebuffer may be scaled from them.
    float viewW = Screen::width() > 0 ? float(Screen::width()) : float(width);
    // Width and height fall back to the framebuffer separately when the game has not set a screen
    // size.
    float viewH = Screen::height() > 0 ? float(Screen::height()) : float(height);
    // Clearing keeps the vector's capacity for the next frame. It must come before both calls
    // below, which share the list.
    p.layers.clear();
    UIDrawables::hud(p.layers);
    UIDrawables::canvases(p.layers);
    p.batch.begin(width, height, viewW, viewH);
    // The toolkit and the canvases lie under the immediate-mode GUI, which the game draws
    // last (the fader covers everything).
    for (const UIDrawable& d : p.layers) p.uiDraw(d);
    for (const GUIDraw& d : GUI::drawList()) p.guiDraw(d);
    p.batch.end();
}

}  // namespace engine::gl
