#pragma once
// What the canvases and the 2D toolkit show this frame, as a flat list back to front: the
// windowed painter draws it, tests read it. Rectangles are screen pixels with the origin at the
// TOP-left, y down, like the immediate-mode GUI's.
//
// A toolkit widget is a unit square in its object's x/y plane (so its transform's scale is its
// size), seen through the HUD camera of its own HUD root, else the first HUD camera (by camera
// depth) whose culling mask has the widget's layer; a widget no HUD camera sees, or one behind
// its camera, is not listed.
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/TextAnchor.h"
#include "platform/ui/GUI.h"

namespace engine {

enum class UIDrawKind {
    Image,   // texture (or spriteName), else a plain colour; `fill` of it from the left
    Text,    // text, font, fontSize, alignment
    Slider,  // a track filled to `fill` (the normalised value) with a handle there
};

struct UIDrawable {
    UIDrawKind kind = UIDrawKind::Image;
    Rect rect;
    Color color = Color::white;
    const Texture* texture = nullptr;
    std::string_view spriteName;  // a toolkit sprite's picture, by texture name
    std::string_view text;        // valid until the element changes
    const Font* font = nullptr;   // null: the default font
    int fontSize = 0;             // [px]
    TextAnchor alignment = TextAnchor::UpperLeft;
    float fill = 1;                  // 0..1
    const Object* source = nullptr;  // the component it comes from
};

class UIDrawables {
public:
    // Every enabled canvas on an active object, lowest sortingOrder first; within a canvas
    // the tree in order (a parent before its children, earlier siblings first), as the
    // pointer picks the topmost. Appends to `out`.
    static void canvases(std::vector<UIDrawable>& out);
    // Every enabled toolkit widget on an active object, those of a lower-depth HUD camera
    // first, then lowest widget depth first (higher depth draws on top); equal depths keep
    // the scene's order. Appends to `out`.
    static void hud(std::vector<UIDrawable>& out);
};

}  // namespace engine
