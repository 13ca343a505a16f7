#pragma once
// Cameras: what the windowed renderer draws from (headless they are state only), and the
// maths between world, viewport and screen.
//
// Screen points are pixels from the bottom-left corner of the screen (y up), with z the
// distance in front of the camera [m]; viewport points run 0..1 over the camera's rect.
// View space looks down the camera's +z (its forward), x right, y up.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Layers.h"
#include "platform/core/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    float fieldOfView = 60;      // vertical [degrees, 1..179]
    float nearClipPlane = 0.3f;  // [m]
    float farClipPlane = 1000;   // [m]
    float depth = 0;             // drawing order: lower first, so higher draws on top
    LayerMask cullingMask;       // layers it draws (and taps through it hit)
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height [m] when orthographic
    Vector4 rect{0, 0, 1, 1};    // viewport on the screen: x, y, width, height in 0..1

    ~Camera() override;

    // The first enabled camera tagged "MainCamera" (in the order they were enabled), or null.
    static Camera* main();
    // The enabled cameras on active objects, by depth (lowest first; equal depths keep the
    // order they were enabled in).
    static std::vector<Camera*> allCameras();
    static void allCameras(std::vector<Camera*>& out);  // the same into the caller's list
    static int allCamerasCount();

    int pixelWidth() const;  // of the viewport
    int pixelHeight() const;
    float aspect() const;                          // viewport width / height
    bool pixelRectContains(Vector2 screen) const;  // the screen point lies in the viewport
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;  // see Matrix4x4::Perspective / Ortho

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(Camera,
                   FIELDS(fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask, clearFlags,
                          backgroundColor, orthographic, orthographicSize, rect))

public:
    int listSlot_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, Skybox, SolidColor, Depth, Nothing)
