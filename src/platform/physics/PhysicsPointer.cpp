// Taps and clicks on colliders: once a frame the pointer (the first touch, else the mouse; the
// screen centre while the cursor is locked) is cast through the cameras, UI cameras first, and
// the collider hit gets pointer enter/exit, down, up, and click when down and up land on it.
#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// These two stand in for a camera's own lens in the fallback camera. defaultScreenRay and
// defaultWorldToScreen must both use them, or a tap aimed by one would miss when cast by the
// other.
constexpr float kDefaultFov = 60;     // degrees, vertical
constexpr float kDefaultNear = 0.3f;  // metres

// A function-local static is built on first use, so the provider can be set during static
// initialisation. It stays empty until then, which is why fillCameras tests it before calling.
PointerCameraProvider& provider() {
    static PointerCameraProvider p;
    return p;
}

float tanHalfFov() {
    return std::tan(kDefaultFov * 0.5f * Mathf::Deg2Rad);
}

// Maps the pixel to -1..1 on both axes, then scales by the half-angle tangent, with the width also
// scaled by the aspect ratio. On an 800x600 screen, (800, 300) gives local (0.770, 0, 1), the
// middle of the right edge. Points off the screen give no ray.
bool defaultScreenRay(const Transform* t, Vector2 sp, Vector3& origin, Vector3& dir) {
    float w = float(Screen::width()), h = float(Screen::height());
    if (w <= 0 || h <= 0 || sp.x < 0 || sp.y < 0 || sp.x > w || sp.y > h) return false;
    float th = tanHalfFov();
    Vector3 local{(2 * sp.x / w - 1) * th * w / h, (2 * sp.y / h - 1) * th, 1};
    Quaternion q = t->rotation();
    // local has depth 1, so scaling it by the near distance starts the ray on the near plane.
    origin = t->position() + q * (local * kDefaultNear);
    dir = (q * local).normalized();
    return true;
}

// The inverse of defaultScreenRay: local (0.770, 0, 1) on 800x600 gives x = 1 and so pixel 800.
// Points on or before the near plane, or outside the view, fail.
bool defaultWorldToScreen(const Transform* t, Vector3 world, Vector2& sp) {
    float w = float(Screen::width()), h = float(Screen::height());
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    if (local.z <= kDefaultNear || w <= 0 || h <= 0) return false;
    float th = tanHalfFov();
    float x = local.x / (local.z * th * w / h), y = local.y / (local.z * th);
    if (std::fabs(x) > 1 || std::fabs(y) > 1) return false;
    sp = {(x + 1) * 0.5f * w, (y + 1) * 0.5f * h};
    return true;
}

void defaultCameras(std::vector<PointerCamera>& out) {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    if (!cam) return;
    const Transform* t = cam->transform();
    PointerCamera pc;
    // The lambdas keep a raw Transform pointer, so the list must not outlive the camera object.
    // Both users refill it before use.
    pc.screenRay = [t](Vector2 sp, Vector3& o, Vector3& d) {
        return defaultScreenRay(t, sp, o, d);
    };
    pc.worldToScreen = [t](Vector3 w, Vector2& sp) { return defaultWorldToScreen(t, w, sp); };
    out.push_back(std::move(pc));
}

// UI cameras first, then higher depth first; insertion sort keeps equal ones in list order
// and needs no scratch memory.
void orderCameras(std::vector<PointerCamera>& cams) {
    auto before = [](const PointerCamera& a, const PointerCamera& b) {
        return a.isUI != b.isUI ? a.isUI : a.depth > b.depth;
    };
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j)
            std::swap(cams[j], cams[j - 1]);
}

void fillCameras(std::vector<PointerCamera>& cams) {
    cams.clear();
    if (provider()) provider()(cams);
    // A scene without camera components still taps through its "MainCamera" object.
    if (cams.empty()) defaultCameras(cams);
    orderCameras(cams);
}

template <class F>
void notifyPointer(Collider* c, F&& hook) {
    phys::forEachBehaviour(c->gameObject(), hook);
}

// hovered_ and pressed_ keep ids rather than pointers from frame to frame, so callers resolve them
// afresh and test for null.
Collider* resolveCollider(ObjectId id) {
    return static_cast<Collider*>(Object::resolve(id));
}

}  // namespace

void Physics::setPointerCameraProvider(PointerCameraProvider p) {
    provider() = std::move(p);
}

void PhysicsWorld::pointerEvents() {
    pointerFrame();
}

// Queues a tap that takes two calls of pointerFrame: stage 1 presses, stage 2 releases, and 0 is
// idle. A call during a running tap replaces the point and starts again at the press.
void PhysicsWorld::injectTap(Vector2 screenPoint) {
    tapPoint_ = screenPoint;
    tapStage_ = 1;
}

// An injected tap takes precedence over real touch and mouse input for its two frames. Hover
// changes are sent first, then down, then up, so a press and release seen in the same frame still
// make a click.
void PhysicsWorld::pointerFrame() {
    Vector2 point;
    bool down = false, up = false;
    if (tapStage_ == 1) {
        point = tapPoint_;
        down = true;
        tapStage_ = 2;
    } else if (tapStage_ == 2) {
        point = tapPoint_;
        up = true;
        tapStage_ = 0;
    } else if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        point = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else if (Input::lockState() == CursorLockMode::Locked) {
        point = {Screen::width() * 0.5f, Screen::height() * 0.5f};
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
    } else {
        Vector3 m = Input::mousePosition();
        point = {m.x, m.y};
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
    }

    fillCameras(cameras_);
    Collider* hit = nullptr;
    bool triggers = Physics::queriesHitTriggers();
    for (const PointerCamera& cam : cameras_) {
        Vector3 o, d;
        if (!cam.screenRay || !cam.screenRay(point, o, d)) continue;
        phys::Hit h;
        // A collider must be on a layer that the camera shows and that default raycasts include.
        uint32_t mask = cam.cullingMask.value & Physics::DefaultRaycastLayers.value;
        // The first camera with a hit ends the search, even if a later camera would see a nearer
        // collider, so the camera order decides.
        if (raycast(o, d, cam.farClip, mask, triggers, h)) {
            hit = colliders_[size_t(h.slot)].collider;
            break;
        }
    }
    ObjectId hitId = hit ? hit->id() : ObjectId{};

    if (!(hitId == hovered_)) {
        if (Collider* old = resolveCollider(hovered_))
            notifyPointer(old, [](Behaviour* b) { b->OnPointerExit(); });
        hovered_ = hitId;
        if (hit) notifyPointer(hit, [](Behaviour* b) { b->OnPointerEnter(); });
    }
    if (down) {
        // Stored even when nothing was hit: a press on empty space clears the old target, so
        // releasing over a collider afterwards does not click it.
        pressed_ = hitId;
        if (hit) notifyPointer(hit, [](Behaviour* b) { b->OnPointerDown(); });
    }
    if (up) {
        Collider* pressed = resolveCollider(pressed_);
        // Cleared before the hooks run, so the press is already over when they are called.
        pressed_ = {};
        if (pressed) {
            // Up goes to the collider that was pressed, wherever the pointer is now. Pressing A
            // and releasing over B gives A an up, with no click for either.
            notifyPointer(pressed, [](Behaviour* b) { b->OnPointerUp(); });
            if (pressed == hit) notifyPointer(pressed, [](Behaviour* b) { b->OnPointerClick(); });
        }
    }
}

// ---------------------------------------------------------------- scripted verbs

namespace {

// Prefers an enabled collider on the object itself and searches its children only when there is
// none.
Collider* firstCollider(GameObject* go) {
    for (Collider* c : go->GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return c;
    for (Collider* c : go->GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Logs the reason whenever it returns null, so callers can simply return false.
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

void Physics::tapScreenPoint(Vector2 screenPoint) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->injectTap(screenPoint);
}

// Aims at the centre of the collider's bounds and queues the tap. True means that the tap was
// queued: the hooks run in later pointer frames, and a collider in front can still take it.
bool Physics::tapObject(const std::string& path) {
    GameObject* go = findForVerb("tap-object", path);
    PhysicsWorld* w = PhysicsWorld::current();
    if (!go || !w) return false;
    Collider* c = firstCollider(go);
    if (!c) {
        Log::error("tap-object " + path + ": the object has no enabled collider to tap");
        return false;
    }
    Vector3 centre = c->bounds().center;
    std::vector<PointerCamera> cams;
    fillCameras(cams);
    for (const PointerCamera& cam : cams) {
        Vector2 sp;
        // A camera counts only if it draws the object's layer and can project the centre onto the
        // screen.
        if (!cam.cullingMask.contains(c->gameObject()->layer()) || !cam.worldToScreen ||
            !cam.worldToScreen(centre, sp))
            continue;
        w->injectTap(sp);
        return true;
    }
    Log::error("tap-object " + path + ": no camera shows the object");
    return false;
}

bool Physics::lookAt(const std::string& path) {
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
    // Without a character controller above the view, its direct parent turns instead; without a
    // parent, the view alone turns.
    if (Transform* body = player ? player->transform() : view->parent()) {
        // The player turns about the vertical; the camera pitches.
        Vector3 d = target - view->position();
        // Yaw is measured from +z towards +x, so d = (1, 0, 0) gives 90 degrees. A target straight
        // above or below has no heading, and the body keeps its rotation.
        if (d.x != 0 || d.z != 0)
            body->setRotation(Quaternion::Euler(0, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0));
    }
    // Measured again because turning the body can move a view that hangs below it. The view's
    // world rotation must also be set after the body's, or the turn would carry it away from the
    // target.
    Vector3 d = target - view->position();
    if (d.sqrMagnitude() > 0) view->setRotation(Quaternion::LookRotation(d));
    return true;
}

}  // namespace engine
