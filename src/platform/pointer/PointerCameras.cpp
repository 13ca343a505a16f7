/*
 * Supplies the cameras a pointer cast goes through and tells whether they differ from those of the
 * last cast. build() makes the ordered list afresh, from the provider if one is set, else from the
 * scene's cameras, else from the object tagged MainCamera. changed() builds no list: it records
 * poses and settings in now_ and compares them with atCast_, which is replaced only when cast()
 * swaps the two. What take() records must therefore cover whatever build() puts into a ray, or a
 * still pointer would miss the change.
 */
#include "platform/pointer/PointerCameras.h"

#include <bit>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/HudCamera.h"

namespace engine {

namespace {

constexpr float kDefaultFov = 60;     // degrees, vertical
constexpr float kDefaultNear = 0.3f;  // metres

bool isUICamera(const Camera* cam) {
    auto* hud = cam->GetComponent<HudCamera>();
    return hud && hud->enabled();
}

PointerCamera asPointerCamera(Camera* cam) {
    PointerCamera pc;
    // The fraction is cut off, so depths 1.2 and 1.7 tie here and keep their list order.
    pc.depth = int(cam->depth);
    pc.cullingMask = cam->cullingMask;
    pc.isUI = isUICamera(cam);
    pc.farClip = cam->farClipPlane;
    // The list is rebuilt before each use, so the camera outlives these.
    pc.screenRay = [cam](Vector2 sp, Vector3& origin, Vector3& direction) {
        if (!cam->pixelRectContains(sp)) return false;
        Ray r = cam->ScreenPointToRay({sp.x, sp.y, 0});
        origin = r.origin;
        direction = r.direction;
        return true;
    };
    pc.worldToScreen = [cam](Vector3 world, Vector2& sp) {
        Vector3 s = cam->WorldToScreenPoint(world);
        // z is the distance in front of the camera; without this test a point behind it could
        // still yield a screen position.
        if (s.z <= cam->nearClipPlane || !cam->pixelRectContains({s.x, s.y})) return false;
        sp = {s.x, s.y};
        return true;
    };
    return pc;
}

// A scene without camera components still taps through its "MainCamera" object, as a
// 60-degree camera at the object's pose.
float tanHalfFov() {
    return std::tan(kDefaultFov * 0.5f * Mathf::Deg2Rad);
}

bool defaultScreenRay(const Transform* t, Vector2 sp, Vector3& origin, Vector3& dir) {
    float w = float(Screen::width()), h = float(Screen::height());
    if (w <= 0 || h <= 0 || sp.x < 0 || sp.y < 0 || sp.x > w || sp.y > h) return false;
    float th = tanHalfFov();
    // A point on the plane one metre ahead, where the view reaches tan(30°) = 0.577 up and down.
    // At 1280 x 720 the middle of the right edge, (1280, 360), gives (1.026, 0, 1). As z is 1,
    // scaling by kDefaultNear puts the ray's origin exactly on the near plane.
    Vector3 local{(2 * sp.x / w - 1) * th * w / h, (2 * sp.y / h - 1) * th, 1};
    Quaternion q = t->rotation();
    origin = t->position() + q * (local * kDefaultNear);
    dir = (q * local).normalized();
    return true;
}

bool defaultWorldToScreen(const Transform* t, Vector3 world, Vector2& sp) {
    float w = float(Screen::width()), h = float(Screen::height());
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    if (local.z <= kDefaultNear || w <= 0 || h <= 0) return false;
    float th = tanHalfFov();
    // The reverse of defaultScreenRay(): x and y run from -1 to 1 across the view. A local point
    // (0, 1, 2) on a 720-pixel-high screen gives y = 0.866, hence 671.8 pixels up. The test above
    // keeps both divisors above zero.
    float x = local.x / (local.z * th * w / h), y = local.y / (local.z * th);
    if (std::fabs(x) > 1 || std::fabs(y) > 1) return false;
    sp = {(x + 1) * 0.5f * w, (y + 1) * 0.5f * h};
    return true;
}

PointerCamera mainCameraObject(const Transform* t) {
    PointerCamera pc;
    pc.screenRay = [t](Vector2 sp, Vector3& o, Vector3& d) {
        return defaultScreenRay(t, sp, o, d);
    };
    pc.worldToScreen = [t](Vector3 w, Vector2& sp) { return defaultWorldToScreen(t, w, sp); };
    return pc;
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

constexpr float kStillDistance = 0.02f;  // [m]
constexpr float kStillAngle = 0.25f;     // [degrees]

void put(std::vector<uint32_t>& out, float v) {
    out.push_back(std::bit_cast<uint32_t>(v));
}

}  // namespace

const std::vector<PointerCamera>& PointerCameras::build() {
    list_.clear();
    // A provider replaces the scene's cameras altogether: if it adds none, there is no fall back
    // to MainCamera.
    if (provider_) {
        provider_(list_);
    } else {
        Camera::allCameras(cameras_);
        for (Camera* cam : cameras_) list_.push_back(asPointerCamera(cam));
        if (list_.empty())
            if (GameObject* main = GameObject::FindWithTag("MainCamera"))
                list_.push_back(mainCameraObject(main->transform()));
    }
    orderCameras(list_);
    return list_;
}

void PointerCameras::Snapshot::swap(Snapshot& o) noexcept {
    std::swap(width, o.width);
    std::swap(height, o.height);
    poses.swap(o.poses);
    settings.swap(o.settings);
}

void PointerCameras::take(Snapshot& out) {
    out.width = Screen::width();
    out.height = Screen::height();
    out.poses.clear();
    out.settings.clear();
    auto pose = [&](const Object* o, const Transform* t) {
        out.poses.push_back({o->id(), t->position(), t->rotation()});
    };
    Camera::allCameras(cameras_);
    for (Camera* cam : cameras_) {
        pose(cam, cam->transform());
        for (float v : {cam->fieldOfView, cam->nearClipPlane, cam->farClipPlane, cam->depth,
                        cam->orthographicSize, cam->rect.x, cam->rect.y, cam->rect.z, cam->rect.w})
            put(out.settings, v);
        out.settings.push_back(cam->cullingMask.value);
        // Bit 0 is orthographic and bit 1 is UI, so an orthographic UI camera gives 3. Switching
        // its HudCamera off changes the value and so causes a new cast.
        out.settings.push_back(uint32_t(cam->orthographic) | uint32_t(isUICamera(cam)) << 1);
    }
    // Follows the same fallback as build(). Its field of view and near distance are constants, so
    // the pose is enough.
    if (cameras_.empty())
        if (GameObject* main = GameObject::FindWithTag("MainCamera")) pose(main, main->transform());
}

bool PointerCameras::same(const Snapshot& a, const Snapshot& b) {
    if (a.width != b.width || a.height != b.height || a.settings != b.settings ||
        a.poses.size() != b.poses.size())
        return false;
    for (size_t i = 0; i < a.poses.size(); ++i) {
        const Pose &p = a.poses[i], &q = b.poses[i];
        // Poses are compared in list order against the last cast, not the last frame: a camera
        // creeping 0.6 cm a frame passes as still at 1.8 cm and counts as moved at 2.4 cm.
        if (!(p.id == q.id) || Vector3::Distance(p.position, q.position) >= kStillDistance ||
            Quaternion::Angle(p.rotation, q.rotation) >= kStillAngle)
            return false;
    }
    return true;
}

bool PointerCameras::changed() {
    if (provider_) return true;
    take(now_);
    // The width is -1 until the first snapshot is swapped in, so the first call reports a change.
    return atCast_.width < 0 || !same(now_, atCast_);
}

}  // namespace engine
