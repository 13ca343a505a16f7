/*
 * Turns a camera, a light and the global fog settings into pixel rectangles, matrices and fog
 * terms, holding no state of its own. cameraMatrices composes the matrix that unprojectScreenPoint
 * inverts, so a screen point goes back the way the world was drawn. fogTerms copies the settings
 * that fogVisibility evaluates, and directionalShadowMatrix frames the camera's near scene from
 * the light's side.
 */
#include "platform/gl/RenderMath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace engine::gl {

PixelRect viewportRect(const Camera& camera, int screenWidth, int screenHeight) {
    // The same rounding as Camera::pixelWidth/ScreenToViewportPoint, so taps and pixels agree.
    float x0 = camera.rect.x * float(screenWidth), y0 = camera.rect.y * float(screenHeight);
    PixelRect r;
    // Stopping one pixel short of the far edge leaves room for the 1-pixel minimum size below, so
    // the screen must be at least 1 x 1. On 100 pixels, x 0.5 and width 0.7 give 50 and 50, not
    // 70.
    r.x = std::clamp(int(std::lround(x0)), 0, screenWidth - 1);
    r.y = std::clamp(int(std::lround(y0)), 0, screenHeight - 1);
    r.width =
        std::clamp(Mathf::RoundToInt(camera.rect.z * float(screenWidth)), 1, screenWidth - r.x);
    r.height =
        std::clamp(Mathf::RoundToInt(camera.rect.w * float(screenHeight)), 1, screenHeight - r.y);
    return r;
}

CameraMatrices cameraMatrices(const Camera& camera) {
    CameraMatrices m;
    m.view = camera.worldToCameraMatrix();
    m.projection = camera.projectionMatrix();
    m.viewProjection = m.projection * m.view;
    return m;
}

Vector3 unprojectScreenPoint(const Camera& camera, Vector2 screen, float ndcZ, int screenWidth,
                             int screenHeight) {
    // Camera::ScreenToViewportPoint works on the unrounded rect; so does this.
    float x0 = camera.rect.x * float(screenWidth), y0 = camera.rect.y * float(screenHeight);
    float w = float(camera.pixelWidth()), h = float(camera.pixelHeight());
    Vector4 ndc{(screen.x - x0) / w * 2 - 1, (screen.y - y0) / h * 2 - 1, ndcZ, 1};
    Vector4 p = cameraMatrices(camera).viewProjection.inverse() * ndc;
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

FogTerms fogTerms() {
    FogTerms f;
    if (!RenderSettings::fog) return f;
    f.mode = int(RenderSettings::fogMode);
    f.start = RenderSettings::fogStartDistance;
    f.end = RenderSettings::fogEndDistance;
    f.density = RenderSettings::fogDensity;
    return f;
}

float fogVisibility(const FogTerms& fog, float d) {
    switch (fog.mode) {
        case 1:
            // A start at or past the end becomes a hard step, which also avoids dividing by zero
            // below. With 0 and 300, d 75 gives 0.75.
            if (fog.end <= fog.start) return d < fog.start ? 1.0f : 0.0f;
            return Mathf::Clamp01((fog.end - d) / (fog.end - fog.start));
        case 2:
            return Mathf::Clamp01(std::exp(-fog.density * d));
        case 3:
            return Mathf::Clamp01(std::exp(-(fog.density * d) * (fog.density * d)));
        default:
            return 1;
    }
}

Matrix4x4 directionalShadowMatrix(const Camera& camera, const Light& light, float distance) {
    // A sphere around the camera's view up to `distance` holds every shadow that can show; the
    // light looks at its centre from outside it.
    const Transform* ct = camera.transform();
    float reach = std::min(distance, camera.farClipPlane);
    // With distance 50 and a far plane of 1000, radius is 25, the centre lies 25 ahead and the
    // light stands 50 behind it, so the sphere takes up depths 25 to 75 of the 100 covered.
    float radius = reach * 0.5f;
    Vector3 centre = ct->position() + ct->forward() * radius;
    Vector3 dir = light.transform()->forward();
    // LookAt needs an up that is not parallel to dir; a light within about 8 degrees of vertical
    // takes forward instead.
    Vector3 up = std::fabs(Vector3::Dot(dir, Vector3::up)) > 0.99f ? Vector3::forward : Vector3::up;
    Matrix4x4 lightToWorld = Matrix4x4::LookAt(centre - dir * (radius * 2), centre, up);
    Matrix4x4 ortho = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.01f, radius * 4);
    return ortho * lightToWorld.inverse();
}

}  // namespace engine::gl
