/*
 * Builds the painter's list along two paths that share one record type and one conversion of
 * rectangles. The canvas path sorts the enabled canvases and walks the transform tree of each. The
 * HUD path pairs each enabled widget with a camera, sorts the pairs and projects the widget's
 * square. The drawables point into the components, so they must be used before those change or go.
 * The working lists are static, so calls must not overlap.
 */
#include "platform/ui/UIDrawables.h"

#include <algorithm>
#include <cfloat>

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/UI.h"

namespace engine {

namespace {

// Bottom-left y-up rectangles (RectTransform, cameras) to the top-left y-down ones listed.
Rect fromBottomLeft(const Rect& r) {
    // On a screen 600 pixels high, a rectangle from y 270 up to 370 gets y 230, the distance of
    // its upper edge from the top.
    return {r.x, float(Screen::height()) - r.yMax(), r.width, r.height};
}

// A behaviour that is none of the three drawn types reaches the last branch and adds nothing, so
// the walk can pass in whatever it finds.
void addElement(const Component& c, const Rect& rect, std::vector<UIDrawable>& out) {
    UIDrawable d;
    d.rect = rect;
    d.source = &c;
    if (auto* image = dynamic_cast<const UIImage*>(&c)) {
        d.texture = image->sprite.get();
        d.color = image->color;
        d.fill = image->fillAmount();
    } else if (auto* text = dynamic_cast<const UIText*>(&c)) {
        d.kind = UIDrawKind::Text;
        d.text = text->text();
        d.color = text->color;
        d.font = text->font.get();
        d.fontSize = text->fontSize;
        d.alignment = text->alignment;
    } else if (auto* slider = dynamic_cast<const UISlider*>(&c)) {
        d.kind = UIDrawKind::Slider;
        d.fill = slider->normalizedValue();
    } else {
        return;
    }
    out.push_back(d);
}

void walkCanvasTree(const Transform* t, std::vector<UIDrawable>& out) {
    GameObject* go = t->gameObject();
    // An inactive object hides its whole subtree, because the walk does not go on to its children.
    if (!go->activeInHierarchy()) return;
    // An object without a RectTransform lists nothing itself, but its children are still walked.
    if (auto* rt = go->GetComponent<RectTransform>()) {
        Rect rect = fromBottomLeft(rt->screenRect());
        for (auto& c : go->components()) {
            auto* b = dynamic_cast<const Behaviour*>(c.get());
            if (b && b->enabled()) addElement(*b, rect, out);
        }
    }
    for (const Transform* child : t->children()) walkCanvasTree(child, out);
}

// The widget's square on screen through `cam`; false when part of it lies behind the camera.
bool projectWidget(const Camera& cam, const Transform& t, Rect& out) {
    // The bounds start inside out, so the first corner sets all four. A turned or tilted widget
    // gets the upright rectangle around its corners.
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (Vector3 corner : {Vector3{-0.5f, -0.5f, 0}, Vector3{0.5f, -0.5f, 0},
                           Vector3{0.5f, 0.5f, 0}, Vector3{-0.5f, 0.5f, 0}}) {
        Vector3 s = cam.WorldToScreenPoint(t.TransformPoint(corner));
        // One corner nearer than the near plane drops the whole widget: a point behind a
        // perspective camera projects mirrored and would spoil the bounds.
        if (s.z < cam.nearClipPlane) return false;
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    out = fromBottomLeft({x0, y0, x1 - x0, y1 - y0});
    return true;
}

bool isHudCameraFor(const Camera& cam, int layer) {
    auto* hud = cam.GetComponent<HudCamera>();
    return hud && hud->enabled() && cam.cullingMask.contains(layer);
}

// The HUD camera under the widget's own HUD root, else the first that draws its layer: two
// HUDs (a level's and the camcorder's) each keep to their own camera.
const Camera* hudCameraFor(const HudWidget& w, const std::vector<Camera*>& cameras) {
    int layer = w.gameObject()->layer();
    const HudRoot* root = w.GetComponentInParent<HudRoot>();
    const Camera* first = nullptr;
    for (const Camera* cam : cameras) {
        if (!isHudCameraFor(*cam, layer)) continue;
        if (root && cam->transform()->IsChildOf(root->transform())) return cam;
        // The search goes on after this, since a later camera under the widget's own root still
        // wins over the fallback.
        if (!first) first = cam;
    }
    return first;
}

void addWidget(const HudWidget& w, const Rect& rect, std::vector<UIDrawable>& out) {
    UIDrawable d;
    d.rect = rect;
    d.color = w.color;
    d.source = &w;
    if (auto* label = dynamic_cast<const HudLabel*>(&w)) {
        d.kind = UIDrawKind::Text;
        d.text = label->text();
        d.fontSize = label->fontSize;
        d.alignment = TextAnchor::MiddleCenter;
    } else if (auto* sprite = dynamic_cast<const HudSprite*>(&w)) {
        if (sprite->spriteName.empty()) return;  // nothing named to show
        d.spriteName = sprite->spriteName;
        d.fill = sprite->fillAmount();
    } else if (auto* texture = dynamic_cast<const HudTexture*>(&w)) {
        d.texture = texture->mainTexture.get();
        if (!d.texture) return;  // nothing set to show
    } else {
        return;
    }
    out.push_back(d);
}

// Every enabled T on an active object, in the scene's order, into a reused list.
template <class T>
void collectEnabled(std::vector<T*>& out) {
    // The callers pass static lists that still hold the pointers of the previous call.
    out.clear();
    for (GameObject* go : Runtime::current().objects()) {
        // Allows for null entries, and leaves out objects marked for destruction even while they
        // are still active.
        if (!go || !go->activeInHierarchy() || go->destroying()) continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) out.push_back(t);
    }
}

}  // namespace

void UIDrawables::canvases(std::vector<UIDrawable>& out) {
    // Has to come first, because collectEnabled goes through Runtime::current().
    if (!Runtime::currentOrNull()) return;
    static std::vector<Canvas*> canvases;  // reused: the painter asks every frame
    collectEnabled(canvases);
    // A stable sort keeps canvases of equal order in the scene's order, so they do not swap places
    // between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) walkCanvasTree(c->transform(), out);
}

void UIDrawables::hud(std::vector<UIDrawable>& out) {
    if (!Runtime::currentOrNull()) return;
    struct Seen {
        const Camera* cam;
        const HudWidget* widget;
    };
    static std::vector<Camera*> cameras;  // reused: the painter asks every frame
    static std::vector<HudWidget*> widgets;
    static std::vector<Seen> seen;
    Camera::allCameras(cameras);
    collectEnabled(widgets);
    seen.clear();
    // Widgets without a camera are dropped here, so the sort and the projection can use cam
    // without a null check.
    for (const HudWidget* w : widgets)
        if (const Camera* cam = hudCameraFor(*w, cameras)) seen.push_back({cam, w});
    // Camera depth outranks widget depth: a widget of depth 50 on a camera of depth 1 is listed
    // before, and so drawn under, a widget of depth 0 on a camera of depth 2.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        if (a.cam->depth != b.cam->depth) return a.cam->depth < b.cam->depth;
        return a.widget->depth < b.widget->depth;
    });
    for (const Seen& s : seen) {
        Rect rect;
        if (projectWidget(*s.cam, *s.widget->transform(), rect)) addWidget(*s.widget, rect, out);
    }
}

}  // namespace engine
