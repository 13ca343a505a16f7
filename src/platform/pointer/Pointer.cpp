/*
 * Turns the pointer's position into enter, exit, down, up and click calls on the behaviours of the
 * collider under it. pointerEvents() samples the pointer, asks whether a new cast is due and, if
 * so, lets route() compare the hit with the remembered hover and press. Those are held as ids and
 * looked up again on use, since a collider can go away between frames. The script verbs start from
 * an object's path instead: tap and point project its collider's centre to the screen, for the
 * router or for Input, and look-at turns the view.
 */
#include "platform/pointer/Pointer.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeInternal.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/pointer/PointerCameras.h"

namespace engine {

namespace {

// Where the pointer is this frame and whether it went down or up.
struct PointerSample {
    Vector2 point;
    bool down = false, up = false;
};

Collider* resolveCollider(ObjectId id) {
    return static_cast<Collider*>(Object::resolve(id));
}

template <class F>
void notifyPointer(Collider* c, F&& hook) {
    forEachBehaviour(c->gameObject(), hook);
}

class PointerRouter final : public Subsystem {
public:
    const char* name() const override { return "pointer"; }
    // Wires the script's verbs just before input plays the script; routes before the canvas.
    int order() const override { return -1001; }
    void beginFrame() override { wireScriptVerbs(); }
    void pointerEvents() override;
    // Hover and press are dropped without exit or up calls, and clearing routed_ makes the next
    // frame cast even under a still pointer. The cameras and the wired verbs are kept.
    void reset() override {
        hovered_ = pressed_ = {};
        tapStage_ = 0;
        routed_ = false;
    }

    static PointerRouter* current() {
        Runtime* rt = Runtime::currentOrNull();
        return rt ? rt->subsystem<PointerRouter>() : nullptr;
    }
    PointerCameras& cameras() { return cameras_; }
    void injectTap(Vector2 screenPoint) {
        tapPoint_ = screenPoint;
        tapStage_ = 1;
    }

private:
    PointerSample sample();
    bool mustRoute(const PointerSample& s, bool camerasChanged);
    Collider* colliderUnder(Vector2 point);
    void route(const PointerSample& s);
    void wireScriptVerbs();

    PointerCameras cameras_;
    ObjectId hovered_, pressed_;
    int tapStage_ = 0;  // 1: a tap goes down this frame, 2: it goes up
    Vector2 tapPoint_;
    Vector2 lastPoint_;
    bool routed_ = false;
    bool wired_ = false;
};

// Reading a scripted tap advances it (stage 1 gives the down, 2 the up, then 0), so this must run
// just once a frame. The tap outranks touch and mouse in both frames and keeps one point, so that
// the release can land where the press did.
PointerSample PointerRouter::sample() {
    PointerSample s;
    if (tapStage_ == 1) {
        s.point = tapPoint_;
        s.down = true;
        tapStage_ = 2;
    } else if (tapStage_ == 2) {
        s.point = tapPoint_;
        s.up = true;
        tapStage_ = 0;
    } else if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        s.point = t.position;
        s.down = t.phase == TouchPhase::Began;
        s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else if (Input::lockState() == CursorLockMode::Locked) {
        s.point = {Screen::width() * 0.5f, Screen::height() * 0.5f};
        s.down = Input::GetMouseButtonDown(0);
        s.up = Input::GetMouseButtonUp(0);
    } else {
        Vector3 m = Input::mousePosition();
        s.point = {m.x, m.y};
        s.down = Input::GetMouseButtonDown(0);
        s.up = Input::GetMouseButtonUp(0);
    }
    return s;
}

bool PointerRouter::mustRoute(const PointerSample& s, bool camerasChanged) {
    if (!routed_ || s.down || s.up || camerasChanged) return true;
    if (s.point.x != lastPoint_.x || s.point.y != lastPoint_.y) return true;
    // The hovered collider went away or was switched off: what lies behind it is now hovered.
    if (!hovered_) return false;
    Collider* hovered = resolveCollider(hovered_);
    return !hovered || !hovered->isActiveAndEnabled();
}

// The first camera whose ray hits something decides. One whose viewport misses the point, or whose
// ray hits nothing within its far clip, leaves the point to the next.
Collider* PointerRouter::colliderUnder(Vector2 point) {
    for (const PointerCamera& cam : cameras_.build()) {
        Vector3 o, d;
        if (!cam.screenRay || !cam.screenRay(point, o, d)) continue;
        RaycastHit h;
        // A layer must be in both masks: 0b0110 and 0b0011 leave only 0b0010.
        LayerMask mask{cam.cullingMask.value & Physics::DefaultRaycastLayers.value};
        if (Physics::Raycast(o, d, h, cam.farClip, mask)) return h.collider;
    }
    return nullptr;
}

void PointerRouter::pointerEvents() {
    PointerSample s = sample();
    // changed() runs here on every frame, even when a press alone would force the cast, because
    // without a provider it takes the snapshot that cast() then keeps. lastPoint_ and that
    // snapshot move on only with a cast, so slow camera drift adds up until it counts.
    if (!mustRoute(s, cameras_.changed())) return;
    routed_ = true;
    lastPoint_ = s.point;
    cameras_.cast();
    route(s);
}

void PointerRouter::route(const PointerSample& s) {
    Collider* hit = colliderUnder(s.point);
    ObjectId hitId = hit ? hit->id() : ObjectId{};
    // Comparing ids sends nothing while the pointer stays on one collider. Going from A to B, A
    // gets its exit, hovered_ becomes B, then B gets its enter; over empty space only the exit is
    // sent.
    if (!(hitId == hovered_)) {
        if (Collider* old = resolveCollider(hovered_))
            notifyPointer(old, [](Behaviour* b) { b->OnPointerExit(); });
        hovered_ = hitId;
        if (hit) notifyPointer(hit, [](Behaviour* b) { b->OnPointerEnter(); });
    }
    // Down is handled before up, so a press and release within one frame still make a full click.
    if (s.down) {
        pressed_ = hitId;
        if (hit) notifyPointer(hit, [](Behaviour* b) { b->OnPointerDown(); });
    }
    if (s.up) {
        // The up goes to the collider that was pressed, even if the pointer has since left it; the
        // click also needs the release to land on that one.
        Collider* pressed = resolveCollider(pressed_);
        pressed_ = {};
        if (pressed) {
            notifyPointer(pressed, [](Behaviour* b) { b->OnPointerUp(); });
            if (pressed == hit) notifyPointer(pressed, [](Behaviour* b) { b->OnPointerClick(); });
        }
    }
}

// The input script's tap-object and look-at; a front end that set its own keeps them.
void PointerRouter::wireScriptVerbs() {
    if (wired_) return;
    auto* input = Runtime::current().subsystem<InputSubsystem>();
    // Without an input subsystem wired_ stays false, so the next frame tries again.
    if (!input) return;
    InputActions& a = input->actions();
    if (!a.tapObject) a.tapObject = [](const std::string& path) { Pointer::tapObject(path); };
    if (!a.pointAt) a.pointAt = [](const std::string& path) { Pointer::pointAt(path); };
    if (!a.lookAt) a.lookAt = [](const std::string& path) { Pointer::lookAt(path); };
    wired_ = true;
}

Collider* firstCollider(GameObject* go) {
    for (Collider* c : go->GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return c;
    for (Collider* c : go->GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

GameObject* findForVerb(const char* verb, const std::string& path) {
    if (!Runtime::currentOrNull()) {
        Log::error(std::string(verb) + " " + path + ": no engine::Runtime is running");
        return nullptr;
    }
    GameObject* go = GameObject::Find(path);
    if (!go) Log::error(std::string(verb) + " " + path + ": no active object has that path");
    return go;
}

}  // namespace

ENGINE_SUBSYSTEM(PointerRouter)

void Pointer::setCameraProvider(PointerCameraProvider provider) {
    if (PointerRouter* r = PointerRouter::current()) r->cameras().setProvider(std::move(provider));
}

void Pointer::tapScreenPoint(Vector2 screenPoint) {
    if (PointerRouter* r = PointerRouter::current()) r->injectTap(screenPoint);
}

namespace {

// Where the object's collider centre shows through the first camera that draws its layer;
// false, with an error naming the verb, when no such object, collider or camera exists.
bool screenPointOf(const char* verb, const std::string& path, Vector2& out) {
    GameObject* go = findForVerb(verb, path);
    PointerRouter* router = PointerRouter::current();
    if (!go || !router) return false;
    Collider* c = firstCollider(go);
    if (!c) {
        Log::error(std::string(verb) + " " + path + ": the object has no enabled collider to tap");
        return false;
    }
    Vector3 centre = c->bounds().center;
    // A camera that draws the layer but has the centre out of view does not end the search; the
    // next one is tried.
    for (const PointerCamera& cam : router->cameras().build())
        if (cam.cullingMask.contains(c->gameObject()->layer()) && cam.worldToScreen &&
            cam.worldToScreen(centre, out))
            return true;
    Log::error(std::string(verb) + " " + path + ": no camera shows the object");
    return false;
}

}  // namespace

bool Pointer::tapObject(const std::string& path) {
    Vector2 sp;
    if (!screenPointOf("tap-object", path, sp)) return false;
    // screenPointOf() succeeds only with a router, so current() is not null here.
    PointerRouter::current()->injectTap(sp);
    return true;
}

bool Pointer::pointAt(const std::string& path) {
    Vector2 sp;
    if (!screenPointOf("point-at", path, sp)) return false;
    Input::setPointer(sp.x, sp.y);
    return true;
}

bool Pointer::lookAt(const std::string& path) {
    GameObject* go = findForVerb("look-at", path);
    if (!go) return false;
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    if (!cam) {
        Log::error("look-at " + path + ": no active object is tagged MainCamera");
        return false;
    }
    Collider* c = firstCollider(go);
    Vector3 target = c ? c->bounds().center : go->transform()->position();
    Transform* view = cam->transform();
    // The player (its character controller) turns, wherever the view sits below it.
    auto* player = view->gameObject()->GetComponentInParent<CharacterController>();
    if (Transform* body = player ? player->transform() : view->parent()) {
        // The player turns about the vertical; the camera pitches.
        Vector3 d = target - view->position();
        // atan2(x, z) is the heading from +z towards +x: an offset of (3, 1, 3) gives 45 degrees,
        // whatever the height. A target straight above or below has no heading, so the body keeps
        // its rotation.
        if (d.x != 0 || d.z != 0)
            body->setRotation(Quaternion::Euler(0, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0));
    }
    // Measured again because turning the body can carry along a view that sits off its axis. A
    // zero offset gives no direction to look in, so the view then stays as it is.
    Vector3 d = target - view->position();
    if (d.sqrMagnitude() > 0) view->setRotation(Quaternion::LookRotation(d));
    return true;
}

}  // namespace engine
