#pragma once
// The immediate-mode GUI: what components draw from their OnGUI hook. The frame loop calls every
// OnGUI twice per frame (Runtime::guiPass() 0 = layout, 1 = paint); only the paint pass draws
// and only it reports button clicks.
//
// Rectangles are screen pixels with the origin at the TOP-left corner, y down, as immediate-mode
// GUIs lay out text. Input's pointer is bottom-left, y up; the GUI converts it.
//
// Headless, the paint pass is recorded as a draw list (GUI::drawList()), ordered back to front:
// higher depth first, so lower depth ends up on top; calls of one depth keep their order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TextAnchor.h"
#include "platform/render/Material.h"

namespace engine {

struct Rect {
    float x = 0, y = 0;  // top-left corner [px]
    float width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : x(x), y(y), width(w), height(h) {}
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Level data writes a rectangle as [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static constexpr const char* expected = "a list of 4 numbers";
    static void read(Rect& f, const Value& v, FieldReader& r);
    static Value write(const Rect& f, FieldWriter&);
};

// How DrawTexture fits a picture into its rectangle.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// A typeface: content/fonts/NAME.ttf or .otf. Headless only its name matters.
class Font : public Asset {
public:
    std::string path;  // the file it came from
    static const AssetKind& assetKind();
};

struct GUIStyleState {
    Ref<Texture> background;
    Color textColor = Color::white;
    ENGINE_RECORD(GUIStyleState, FIELDS(background, textColor))
};

struct GUIStyle {
    Ref<Font> font;    // none: the skin's font, else the built-in one
    int fontSize = 0;  // [px]; 0: the font's own size
    GUIStyleState normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    ENGINE_RECORD(GUIStyle, FIELDS(font, fontSize, normal, alignment, wordWrap))
};

// A named set of styles: content/skins/NAME.json
//   {"font"?: FONT, "label"?: STYLE, "box"?: STYLE, "button"?: STYLE}
//   STYLE = {"font"?: FONT, "fontSize"?: INT, "textColor"?: COLOUR, "alignment"?: TextAnchor name,
//            "wordWrap"?: BOOL, "background"?: TEXTURE}
class GUISkin : public Asset {
public:
    Ref<Font> font;
    GUIStyle label, box, button;
    static const AssetKind& assetKind();
};

enum class GUIDrawKind { Texture, Label, Box, Button };

// One thing the paint pass drew. `color` is the tint it was drawn with, clamped to 0..1: for
// textures GUI::color, for labels GUI::color * contentColor * the style's text colour, for boxes
// and buttons GUI::color * backgroundColor.
struct GUIDraw {
    GUIDrawKind kind = GUIDrawKind::Label;
    Rect rect;  // after GUI::matrix
    std::string text;
    Color color;
    int depth = 0;
    std::string texture;  // the texture's asset name, or empty
    int fontSize = 0;     // of the style used (text draws)
    TextAnchor alignment = TextAnchor::UpperLeft;
    ScaleMode scaleMode = ScaleMode::StretchToFill;  // texture draws
    // For the windowed painter: the texture drawn (or the style's background), and of text
    // draws the style's font (else the skin's; none: the default), wrapping and text tint.
    ObjectId textureId, fontId;
    bool wordWrap = false;
    Color textColor;
};

class GUI {
public:
    // State of the current pass; every pass starts from these defaults. Within a pass it carries
    // from one component's OnGUI to the next, so set what you rely on before drawing; each draw
    // takes the depth current at the call.
    static inline Color color = Color::white;  // tints everything, alpha included
    static inline Color backgroundColor = Color::white;
    static inline Color contentColor = Color::white;
    static inline int depth = 0;  // lower draws on top
    static inline Matrix4x4 matrix = Matrix4x4::identity;
    static inline bool enabled = true;  // false: buttons do not react
    static inline Ref<GUISkin> skin;    // none: the built-in styles

    static void DrawTexture(const Rect& rect, const Texture* texture,
                            ScaleMode scaleMode = ScaleMode::StretchToFill);
    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text, const GUIStyle& style);
    // True in the paint pass of the frame the pointer is released over the button after going
    // down over it.
    static bool Button(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, std::string_view text, const GUIStyle& style);

    // The styles the calls without a style use: the skin's, else the built-in ones.
    static const GUIStyle& labelStyle();
    static const GUIStyle& boxStyle();
    static const GUIStyle& buttonStyle();

    // The last paint pass, back to front (see the top of this file).
    static const std::vector<GUIDraw>& drawList();

    // ---- the frame loop's side (the GUI subsystem) ----
    static void beginPass(int pass);
    static void endPass(int pass);
    static void reset();  // defaults, no draws, no pressed button
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScaleMode, StretchToFill, ScaleAndCrop, ScaleToFit)
ENGINE_ENUM_NAMES(engine::GUIDrawKind, Texture, Label, Box, Button)
