#pragma once
// Taps and clicks on colliders, and the input script's tap-object and look-at. Once a frame
// the pointer (the first touch, else the mouse; the screen centre while the cursor is locked)
// is cast through the cameras, UI cameras first, and the collider hit gets pointer enter/exit,
// down, up, and click when down and up land on it. The cast is made only when something can
// have changed what lies under the pointer: it moved, went down or up, a camera came, went,
// changed a setting or moved (by 2 cm or a quarter degree since the last cast), or the hovered
// collider went away. A collider that moves under a still pointer is noticed at the next cast.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace engine {

// A camera as the pointer sees it. UI cameras are tried first, then higher depth before lower.
struct PointerCamera {
    int depth = 0;
    LayerMask cullingMask;  // layers it draws: only those can be tapped through it
    bool isUI = false;
    float farClip = 1000;  // metres
    // The world ray through a screen point (pixels, origin bottom-left); false when the point
    // lies outside the camera's viewport. Required.
    std::function<bool(Vector2 screenPoint, Vector3& origin, Vector3& direction)> screenRay;
    // Where a world point shows on the screen; false when it is behind the camera or off the
    // viewport. Needed by Pointer::tapObject; cameras without it are skipped there.
    std::function<bool(Vector3 worldPoint, Vector2& screenPoint)> worldToScreen;
};
// Fills `out` (cleared by the caller) with this frame's cameras.
using PointerCameraProvider = std::function<void(std::vector<PointerCamera>& out)>;

class Pointer {
public:
    // For the current runtime (a new one starts with the default): every enabled render
    // Camera, UI when its object has an enabled HudCamera; in a scene without camera
    // components, the first active object tagged "MainCamera" with 60 degrees of vertical
    // field of view and every layer. A provider set here is asked every frame, since the
    // pointer cannot tell when its cameras change. nullptr restores the default.
    static void setCameraProvider(PointerCameraProvider provider);
    // The headless runner's "tap-object PATH": taps the screen where the object's collider
    // centre shows through the first camera that draws its layer (down this frame, up the
    // next). Whatever collider lies in front gets the tap, as a player's finger would. False,
    // with an error, when no such object, collider or camera exists.
    static bool tapObject(const std::string& path);
    // The headless runner's "point-at PATH": puts engine::Input's pointer where tapObject would
    // tap, with no press, so code that reads the pointer (a close-up puzzle's picking) sees it
    // resting on the object. False, with an error, as for tapObject.
    static bool pointAt(const std::string& path);
    // Taps a screen point (pixels) the same way, without touching engine::Input.
    static void tapScreenPoint(Vector2 screenPoint);
    // The headless runner's "look-at PATH": turns the view so that it faces the object's
    // collider centre (or its position): the parent of the first active "MainCamera" object
    // turns about the vertical axis and the camera pitches, or the camera turns itself when it
    // has no parent. False, with an error, when the object or the camera is missing.
    static bool lookAt(const std::string& path);
};

}  // namespace engine
