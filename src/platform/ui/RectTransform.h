#pragma once
// Where a canvas element sits: a rectangle placed in its parent's rectangle by anchors, pivot,
// anchored position and size delta. It is a component beside the object's Transform, not a
// replacement of it; the Transform is not read.
//
// Screen rectangles here are pixels with the origin at the BOTTOM-left, y up, like Input's
// pointer (unlike the immediate-mode GUI's top-left Rect).
#include "platform/core/FieldTraits.h"
#include "platform/ui/GUI.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchoredPosition{0, 0};  // pivot from the anchors' reference point [px]
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span [px]
    Vector2 anchorMin{0.5f, 0.5f};   // in the parent's rectangle, 0..1
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // in the own rectangle, 0..1

    // The rectangle on screen: the parent's RectTransform rectangle, or the whole screen when
    // the parent has none (the canvas root).
    Rect screenRect() const;
    Vector2 size() const {
        Rect r = screenRect();
        return {r.width, r.height};
    }

    // A new object under `parent` with an element of `size` pixels placed `at` from the
    // parent's centre (anchors and pivot centred).
    static GameObject* CreateElement(const char* name, GameObject* parent, Vector2 at,
                                     Vector2 size);

    ENGINE_REFLECT(RectTransform, FIELDS(anchoredPosition, sizeDelta, anchorMin, anchorMax, pivot))
};

}  // namespace engine
