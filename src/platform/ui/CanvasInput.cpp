/*
 * Turns the pointer into presses on canvas elements. frame() takes one pointer sample, stores the
 * id of the element hit on a down edge, moves a pressed slider while the press lasts, and runs a
 * pressed button on release if it is still the topmost hit. elementAt() does the hit test by
 * walking the canvas trees, where a later match replaces an earlier one. Only the pressed id is
 * kept between frames.
 */
#include "platform/ui/CanvasInput.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"

namespace engine {

namespace {

// The element this component makes of its object, if it takes the pointer.
Behaviour* pointerTarget(Component* c) {
    // A button that is not interactable gives null, so a hit found earlier in the walk stands.
    if (auto* b = dynamic_cast<UIButton*>(c)) return b->interactable ? b : nullptr;
    if (auto* s = dynamic_cast<UISlider*>(c)) return s->interactable ? s : nullptr;
    if (auto* i = dynamic_cast<UIImage*>(c)) return i->raycastTarget ? i : nullptr;
    return nullptr;
}

// Walks the tree in drawing order; the last element under the point wins.
void topmostIn(const Transform* t, Vector2 p, Behaviour*& hit) {
    GameObject* go = t->gameObject();
    // Stops the whole branch: nothing below an inactive object is tested.
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->GetComponent<RectTransform>())
        if (rt->screenRect().Contains(p))
            for (auto& c : go->components()) {
                Behaviour* b = pointerTarget(c.get());
                if (b && b->enabled()) hit = b;
            }
    for (const Transform* child : t->children()) topmostIn(child, p, hit);
}

struct PointerNow {
    Vector2 at;
    bool down = false, held = false, up = false;
};

PointerNow readPointer() {
    PointerNow p;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.at = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // On the frame a touch ends held is false, so frame() tests up as well to apply the last
        // position.
        p.held = !p.up;
        return p;
    }
    Vector3 m = Input::mousePosition();
    p.at = {m.x, m.y};
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    return p;
}

void dragSlider(UISlider* s, Vector2 p) {
    Rect r = s->GetComponent<RectTransform>()->screenRect();
    // Skips a zero width, which would divide by zero. With r.x = 100 and width 200, a pointer at x
    // = 150 gives 0.25; past the ends the value leaves 0..1.
    if (r.width > 0) s->setNormalizedValue((p.x - r.x) / r.width);
}

}  // namespace

Behaviour* CanvasInput::elementAt(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Behaviour* hit = nullptr;
    for (Canvas* c : canvases) {
        Behaviour* inCanvas = nullptr;
        topmostIn(c->transform(), screenPoint, inCanvas);
        if (inCanvas) hit = inCanvas;
    }
    return hit;
}

void CanvasInput::frame() {
    PointerNow p = readPointer();
    if (p.down) {
        Behaviour* hit = elementAt(p.at);
        pressed_ = hit ? hit->id() : ObjectId{};
    }
    // Resolved from the id each frame, as the element may have been destroyed since the press.
    auto* pressed = static_cast<Behaviour*>(Object::resolve(pressed_));
    bool live = pressed && pressed->isActiveAndEnabled();
    if (auto* s = dynamic_cast<UISlider*>(pressed); live && s && (p.held || p.up))
        dragSlider(s, p.at);
    if (!p.up) return;
    // Cleared before the click runs, so no press is left over whatever the handler does.
    pressed_ = {};
    if (auto* b = dynamic_cast<UIButton*>(pressed); live && b && elementAt(p.at) == b)
        b->onClick.Invoke();
}

}  // namespace engine
