#pragma once
// The maths between the game's cameras, lights and fog and what the GL passes draw with. Plain
// data and functions, free of GL, so the matrices and fog terms can be checked on their own.
#include "platform/core/Math.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace engine::gl {

// A rectangle of pixels from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 1, height = 1;
};

// The camera's viewport on a screen of screenWidth x screenHeight pixels, clipped to it
// (at least 1 x 1).
PixelRect viewportRect(const Camera& camera, int screenWidth, int screenHeight);

struct CameraMatrices {
    Matrix4x4 view;        // world -> view (looking down +z)
    Matrix4x4 projection;  // view -> clip, GL's -1..1 depth
    Matrix4x4 viewProjection;
};
CameraMatrices cameraMatrices(const Camera& camera);

// The world point that a screen pixel position at normalised depth ndcZ (-1 near .. 1 far)
// shows through the camera on a screen of the given size: the inverse of what the GL pass draws.
Vector3 unprojectScreenPoint(const Camera& camera, Vector2 screen, float ndcZ, int screenWidth,
                             int screenHeight);

// The fog terms the lit pass gets. mode 0 = no fog.
struct FogTerms {
    int mode = 0;                // 0 off, 1 linear, 2 exponential, 3 exponential squared
    float start = 0, end = 300;  // [m] linear
    float density = 0.01f;       // [1/m]
};
FogTerms fogTerms();  // from RenderSettings
// How much of a surface at view depth `distance` [m] shows: the same formula the lit pass
// runs per pixel (1 clear .. 0 all fog).
float fogVisibility(const FogTerms& fog, float distance);

// The directional light's view of the part of the scene the camera sees up to `distance` [m]:
// world -> light clip space, for the shadow map.
Matrix4x4 directionalShadowMatrix(const Camera& camera, const Light& light, float distance);

}  // namespace engine::gl
