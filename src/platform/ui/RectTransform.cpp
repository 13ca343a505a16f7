/*
 * Works a rectangle out afresh on each call, climbing through the parents' RectTransforms. A
 * parent object without one ends the climb with the whole screen, even if an object above it has
 * one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Application.h"

namespace engine {

namespace {
Rect parentRect(const Component& c) {
    Transform* parent = c.transform()->parent();
    RectTransform* rt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect(0, 0, float(Screen::width()), float(Screen::height()));
}
}  // namespace

Rect RectTransform::screenRect() const {
    Rect p = parentRect(*this);
    Vector2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vector2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    // In an 800 by 600 parent at the origin, with default anchors, pivot and size, a position of
    // (10, 20) puts the pivot at (410, 320) and the bottom-left corner at (360, 270).
    Vector2 ref{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vector2 at{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y};
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

GameObject* RectTransform::CreateElement(const char* name, GameObject* parent, Vector2 at,
                                         Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
}

}  // namespace engine
