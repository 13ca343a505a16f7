/*
 * Records immediate-mode GUI calls as a draw list and works out button clicks from the pointer,
 * and also loads the fonts and skins that style them. beginPass() resets the shared GUI settings
 * and, for the paint pass, empties the list; the draw calls then append through record(), which
 * copies the settings current at that moment. endPass() sorts the list by depth and swaps it into
 * the finished one that drawList() returns. Outside the paint pass the draw calls do nothing.
 */
#include "platform/ui/GUI.h"

#include <algorithm>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Observe.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"

namespace engine {

// ---- Rect in level data ----

void FieldCodec<Rect>::read(Rect& f, const Value& v, FieldReader& r) {
    // The numbers go to a temporary first, so a failed read leaves the rectangle as it was.
    float tmp[4];
    if (detail::readFloats(tmp, 4, v, r, expected)) f = {tmp[0], tmp[1], tmp[2], tmp[3]};
}

Value FieldCodec<Rect>::write(const Rect& f, FieldWriter&) {
    const float tmp[4] = {f.x, f.y, f.width, f.height};
    return detail::writeFloats(tmp, 4);
}

// ---- fonts and skins ----

namespace {

// Only the path is stored; the font file is not opened here, so no error is set.
std::unique_ptr<Asset> loadFont(const std::string& path, const std::string&, std::string&) {
    auto font = std::make_unique<Font>();
    font->path = path;
    return font;
}

// Reads one style of a skin file; false with `error` naming the entry on a bad value.
bool readStyle(const Value& v, const std::string& entry, GUIStyle& out, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = "\"" + entry + "\": " + what;
        return false;
    };
    if (!v.isObject()) return fail("expected an object");
    for (auto& [key, value] : v.members()) {
        // A known key with a bad value fails its own condition and falls through to the last
        // branch: a fontSize of 1001 ends in the "unknown key or wrong value" error.
        if (key == "fontSize" && value.isInt() && value.asInt() >= 0 && value.asInt() <= 1000) {
            out.fontSize = int(value.asInt());
        } else if (key == "wordWrap" && value.isBool()) {
            out.wordWrap = value.asBool();
        } else if (key == "textColor" && value.isString()) {
            if (!ColorUtility::TryParseHtmlString(value.asString(), out.normal.textColor))
                return fail("\"textColor\" is not a colour: " + value.asString());
        } else if (key == "textColor" && value.isArray() &&
                   (value.size() == 3 || value.size() == 4)) {
            // A list of three numbers leaves alpha as the style had it. The range is not checked
            // here; record() clamps the tint later.
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].fitsFloat()) return fail("\"textColor\" expects numbers");
                out.normal.textColor[int(i)] = float(value[i].asNumber());
            }
        } else if (key == "alignment" && value.isString()) {
            bool found = false;
            for (auto& [anchor, name] : EnumNames<TextAnchor>::list())
                if (value.asString() == name) out.alignment = anchor, found = true;
            if (!found) return fail("unknown alignment '" + value.asString() + "'");
        } else if ((key == "font" || key == "background") && value.isString()) {
            std::string why;
            if (key == "font")
                out.font =
                    static_cast<Font*>(Assets::load(Font::assetKind(), value.asString(), why));
            else
                out.normal.background = static_cast<Texture*>(
                    Assets::load(Texture::assetKind(), value.asString(), why));
            // The message decides success here, not the returned pointer: any text in it fails the
            // style.
            if (!why.empty()) return fail(why);
        } else {
            return fail("unknown key or wrong value for \"" + key + "\"");
        }
    }
    return true;
}

// Any bad entry rejects the whole skin: the half-filled one is freed on return, and the error
// starts with the file's path.
std::unique_ptr<Asset> loadSkin(const std::string& path, const std::string&, std::string& error) {
    Value json;
    if (!loadJsonFile(path, json, error)) return nullptr;
    if (!json.isObject()) {
        error = path + ": expected an object";
        return nullptr;
    }
    auto skin = std::make_unique<GUISkin>();
    for (auto& [key, value] : json.members()) {
        // Points into the new skin, so readStyle() fills the style in place and keys the file
        // omits keep the GUIStyle defaults.
        GUIStyle* style = key == "label"    ? &skin->label
                          : key == "box"    ? &skin->box
                          : key == "button" ? &skin->button
                                            : nullptr;
        std::string why;
        bool ok = true;
        if (style) {
            ok = readStyle(value, key, *style, why);
        } else if (key == "font" && value.isString()) {
            skin->font = static_cast<Font*>(Assets::load(Font::assetKind(), value.asString(), why));
            ok = why.empty();
        } else {
            ok = false;
            why = "unknown key \"" + key + "\" (expected font, label, box, button)";
        }
        if (!ok) {
            error = path + ": " + why;
            return nullptr;
        }
    }
    return skin;
}

}  // namespace

const AssetKind& Font::assetKind() {
    static const AssetKind kind{"font", "fonts", {".ttf", ".otf"}, &loadFont, false};
    return kind;
}

const AssetKind& GUISkin::assetKind() {
    static const AssetKind kind{"GUI skin", "skins", {".json"}, &loadSkin, false};
    return kind;
}

// ---- the immediate-mode calls ----

namespace {

// Lives across frames. Recording goes to draws while finished stays readable, so a reader in the
// middle of a pass still sees the previous complete list.
struct GUIState {
    std::vector<GUIDraw> draws;     // the paint pass being recorded
    std::vector<GUIDraw> finished;  // the last finished paint pass
    std::optional<Rect> pressed;    // the button the pointer went down on
    bool warnedNullTexture = false;
};

GUIState& state() {
    static GUIState s;
    return s;
}

const GUIStyle& builtInLabel() {
    static const GUIStyle s;
    return s;
}
const GUIStyle& builtInBox() {
    static const GUIStyle s = [] {
        GUIStyle b;
        b.alignment = TextAnchor::UpperCenter;
        return b;
    }();
    return s;
}
const GUIStyle& builtInButton() {
    static const GUIStyle s = [] {
        GUIStyle b;
        b.alignment = TextAnchor::MiddleCenter;
        return b;
    }();
    return s;
}

// False without a current Runtime too, so GUI calls made then draw nothing and report no click.
bool painting() {
    Runtime* rt = Runtime::currentOrNull();
    return rt && rt->guiPass() == 1;
}

Color clamp01(Color c) {
    for (int i = 0; i < 4; ++i) c[i] = std::clamp(c[i], 0.0f, 1.0f);
    return c;
}

// Maps two opposite corners and sorts them, so a mirroring matrix still gives a positive size.
// With x scaled by -1, a rectangle at x = 10 and width 30 has corners at -10 and -40, giving x =
// -40 and width 30.
Rect transformed(const Rect& r) {
    Vector3 a = GUI::matrix.MultiplyPoint3x4({r.x, r.y, 0});
    Vector3 b = GUI::matrix.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Color textTint(const GUIStyle& style) {
    return GUI::color * GUI::contentColor * style.normal.textColor;
}

// Appends one draw with the matrix, depth and colours applied now, since later calls may change
// them. Without a style, as for textures, the font and text fields keep their defaults. An empty
// text is still drawn but not reported.
void record(GUIDrawKind kind, const Rect& rect, std::string_view text, Color tint,
            const GUIStyle* style, std::string texture = {}) {
    GUIDraw d;
    d.kind = kind;
    d.rect = transformed(rect);
    d.text = std::string(text);
    d.color = clamp01(tint);
    d.depth = GUI::depth;
    d.texture = std::move(texture);
    if (style) {
        d.fontSize = style->fontSize;
        d.alignment = style->alignment;
        d.wordWrap = style->wordWrap;
        d.textColor = clamp01(textTint(*style));
        if (style->normal.background) d.textureId = style->normal.background->id();
        const Font* font = style->font ? style->font.get()
                           : GUI::skin ? GUI::skin->font.get()
                                       : nullptr;
        if (font) d.fontId = font->id();
    }
    // Must come before the push, which moves d.text away.
    if (!text.empty()) observe::guiText()(d.text);
    state().draws.push_back(std::move(d));
}

// The pointer in GUI coordinates (top-left origin), and its primary button's edges.
struct GUIPointer {
    Vector2 at;
    bool down = false, up = false;
};

// Flips y from the input's bottom-left origin to the GUI's top-left one: on a screen 1080 high, an
// input y of 80 becomes 1000.
GUIPointer pointer() {
    GUIPointer p;
    float h = float(Screen::height());
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.at = {t.position.x, h - t.position.y};
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        return p;
    }
    Vector3 m = Input::mousePosition();
    p.at = {m.x, h - m.y};
    p.down = Input::GetMouseButtonDown(0);
    p.up = Input::GetMouseButtonUp(0);
    return p;
}

// A button has no id, so its on-screen rectangle stands for it between frames: if it moves or
// resizes between press and release, the rectangles differ and there is no click. A press and
// release within one frame do click, as both edges are tested in the same call.
bool buttonClicked(const Rect& rect) {
    // Leaves before the press is stored, so a button disabled at the down edge cannot click on a
    // later release.
    if (!GUI::enabled) return false;
    GUIPointer p = pointer();
    Rect onScreen = transformed(rect);
    bool over = onScreen.Contains(p.at);
    GUIState& s = state();
    if (p.down && over) s.pressed = onScreen;
    if (!p.up || !s.pressed || !(*s.pressed == onScreen)) return false;
    // Consumes the press, so a second button with the same rectangle does not click on this
    // release.
    s.pressed.reset();
    return over;
}

}  // namespace

void GUI::DrawTexture(const Rect& rect, const Texture* texture, ScaleMode scaleMode) {
    if (!painting()) return;
    if (!texture) {
        // Warns once until reset(), as this would otherwise log every frame.
        if (!state().warnedNullTexture)
            Log::warning("GUI.DrawTexture: no texture given; nothing drawn");
        state().warnedNullTexture = true;
        return;
    }
    record(GUIDrawKind::Texture, rect, {}, color, nullptr, texture->assetName);
    // record() has just appended this draw, so back() is the one to complete.
    state().draws.back().scaleMode = scaleMode;
    state().draws.back().textureId = texture->id();
}

void GUI::Label(const Rect& rect, std::string_view text) {
    Label(rect, text, labelStyle());
}

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (painting()) record(GUIDrawKind::Label, rect, text, textTint(style), &style);
}

void GUI::Box(const Rect& rect, std::string_view text) {
    Box(rect, text, boxStyle());
}

void GUI::Box(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (painting()) record(GUIDrawKind::Box, rect, text, color * backgroundColor, &style);
}

bool GUI::Button(const Rect& rect, std::string_view text) {
    return Button(rect, text, buttonStyle());
}

bool GUI::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (!painting()) return false;
    // Recorded before the click test, so a disabled button is drawn as well.
    record(GUIDrawKind::Button, rect, text, color * backgroundColor, &style);
    return buttonClicked(rect);
}

// The reference points into the current skin or to a static style, so it must not be kept beyond
// the skin's life.
const GUIStyle& GUI::labelStyle() {
    GUISkin* s = skin.get();
    return s ? s->label : builtInLabel();
}
const GUIStyle& GUI::boxStyle() {
    GUISkin* s = skin.get();
    return s ? s->box : builtInBox();
}
const GUIStyle& GUI::buttonStyle() {
    GUISkin* s = skin.get();
    return s ? s->button : builtInButton();
}

const std::vector<GUIDraw>& GUI::drawList() {
    return state().finished;
}

namespace {
// Runs at both ends of a pass, so settings left by one OnGUI do not reach the next pass or code
// outside it.
void resetPassState() {
    GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white;
    GUI::depth = 0;
    GUI::matrix = Matrix4x4::identity;
    GUI::enabled = true;
    GUI::skin.reset();
}
}  // namespace

void GUI::beginPass(int pass) {
    resetPassState();
    // The layout pass leaves the list alone, since nothing records in it.
    if (pass == 1) state().draws.clear();
}

void GUI::endPass(int pass) {
    resetPassState();
    if (pass != 1) return;
    GUIState& s = state();
    // Depths 0, 5, 0 become 5, 0, 0, with the two zeros in call order. The swap then leaves the
    // older list in draws, to be cleared by the next paint pass.
    std::stable_sort(s.draws.begin(), s.draws.end(),
                     [](const GUIDraw& a, const GUIDraw& b) { return a.depth > b.depth; });
    s.finished.swap(s.draws);
    // A release anywhere ends a press, so a later release elsewhere cannot click.
    if (pointer().up) s.pressed.reset();
}

void GUI::reset() {
    resetPassState();
    GUIState& s = state();
    s.draws.clear();
    s.finished.clear();
    s.pressed.reset();
    s.warnedNullTexture = false;
}

}  // namespace engine
