/*
 * Describes each render camera to the pointer code as plain settings plus two conversion
 * functions. The functions hold the raw camera pointer, so the list must not be used after its
 * cameras are gone.
 */
#include "platform/ui/HudCamera.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

bool isUICamera(const Camera* cam) {
    auto* hud = cam->GetComponent<HudCamera>();
    return hud && hud->enabled();
}

PointerCamera asPointerCamera(Camera* cam) {
    PointerCamera pc;
    // Drops the fraction, so depths 1.2 and 1.7 both become 1.
    pc.depth = int(cam->depth);
    pc.cullingMask = cam->cullingMask;
    pc.isUI = isUICamera(cam);
    pc.farClip = cam->farClipPlane;
    // The list is rebuilt every frame, so the camera outlives these within their frame.
    pc.screenRay = [cam](Vector2 sp, Vector3& origin, Vector3& direction) {
        if (!cam->pixelRectContains(sp)) return false;
        Ray r = cam->ScreenPointToRay({sp.x, sp.y, 0});
        origin = r.origin;
        direction = r.direction;
        return true;
    };
    pc.worldToScreen = [cam](Vector3 world, Vector2& sp) {
        Vector3 s = cam->WorldToScreenPoint(world);
        // Fails for points at or before the near plane or outside the camera's pixel rectangle,
        // leaving sp unchanged.
        if (s.z <= cam->nearClipPlane || !cam->pixelRectContains({s.x, s.y})) return false;
        sp = {s.x, s.y};
        return true;
    };
    return pc;
}

}  // namespace

void HudCamera::pointerCameras(std::vector<PointerCamera>& out) {
    static std::vector<Camera*> cameras;  // reused: the provider runs every frame
    Camera::allCameras(cameras);
    // Appends without clearing, so the caller must pass an empty list for a fresh one.
    for (Camera* cam : cameras) out.push_back(asPointerCamera(cam));
}

}  // namespace engine
