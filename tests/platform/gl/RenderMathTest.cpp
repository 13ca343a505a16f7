// The renderer's matrices: a screen pixel unprojected through them lies on the camera's own
// screen ray, for perspective, orthographic and off-centre viewports.
#include "platform/gl/RenderMath.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// The rect holds x, y, width and height as fractions of the screen, while screen is in pixels of
// the 1280x720 display. Each pixel is picked inside its own viewport: {0.1, 0.2, 0.3, 0.5} covers
// x 128 to 512 and y 144 to 504, which contains (200, 300).
struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector4 rect;
    Vector3 position, euler;
    Vector2 screen;
};

class Projection : public ::testing::TestWithParam<ProjectionCase> {
protected:
    // Built afresh for each parameter and alive before the body creates its GameObject.
    Runtime rt;
};

// Takes away the part of v that runs along the ray and measures what is left. The ray counts as an
// endless line here, so a point behind the origin also passes; the depth checks in the test rule
// that out.
float distanceToRay(const Ray& ray, Vector3 p) {
    Vector3 d = ray.direction.normalized();
    Vector3 v = p - ray.origin;
    return (v - d * Vector3::Dot(v, d)).magnitude();
}

TEST_P(Projection, UnprojectedPixelsLieOnTheScreenRay) {
    const ProjectionCase& c = GetParam();
    // ScreenPointToRay is given no size, so the display has to match the 1280x720 passed to
    // unprojectScreenPoint.
    Screen::setDisplay(1280, 720);
    Camera* cam = GameObject::Create("Eye")->AddComponent<Camera>();
    cam->orthographic = c.orthographic;
    cam->rect = c.rect;
    cam->fieldOfView = 50;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200;
    cam->transform()->setPosition(c.position);
    cam->transform()->setEulerAngles(c.euler);
    Ray ray = cam->ScreenPointToRay({c.screen.x, c.screen.y, 0});
    Vector3 forward = cam->transform()->forward();
    // Depth -1 is the near plane and 1 the far plane.
    Vector3 nearPoint = gl::unprojectScreenPoint(*cam, c.screen, -1, 1280, 720);
    Vector3 farPoint = gl::unprojectScreenPoint(*cam, c.screen, 1, 1280, 720);
    // Relative to the 200 m reach: float noise of the far plane, not a misplaced pixel.
    EXPECT_LT(distanceToRay(ray, nearPoint), 1e-3f);
    EXPECT_LT(distanceToRay(ray, farPoint), 2e-2f);
    // Measured along forward, not as distance from the camera: a corner pixel's point on the near
    // plane is more than 0.5 away, yet its depth is still 0.5.
    EXPECT_NEAR(Vector3::Dot(nearPoint - c.position, forward), cam->nearClipPlane, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(farPoint - c.position, forward), cam->farClipPlane, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, Projection,
    ::testing::Values(
        ProjectionCase{"Centre", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {640, 360}},
        ProjectionCase{"TurnedCorner", false, {0, 0, 1, 1}, {3, 2, -5}, {20, 135, 10}, {10, 700}},
        ProjectionCase{
            "RightHalfViewport", false, {0.5f, 0, 0.5f, 1}, {0, 1, 0}, {0, -30, 0}, {1000, 100}},
        ProjectionCase{
            "OffCentreRect", false, {0.1f, 0.2f, 0.3f, 0.5f}, {1, 1, 1}, {-10, 5, 0}, {200, 300}},
        ProjectionCase{"Orthographic", true, {0, 0, 1, 1}, {1, 1, 1}, {90, 0, 0}, {100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Viewport, RectStaysOnTheScreen) {
    Runtime rt;
    Camera* cam = GameObject::Create("Eye")->AddComponent<Camera>();
    struct Case {
        Vector4 rect;
        gl::PixelRect want;
    } cases[] = {
        {{0, 0, 1, 1}, {0, 0, 800, 600}},
        {{0.5f, 0.25f, 0.5f, 0.5f}, {400, 150, 400, 300}},
        {{0.75f, 0, 0.5f, 2}, {600, 0, 200, 600}},  // spills over: clipped to the screen
        {{0, 0, 0, 0}, {0, 0, 1, 1}},               // never empty
    };
    // For the spilling rect, x is 0.75 * 800 = 600 and the width 0.5 * 800 = 400, of which only
    // 200 fit; the height of 1200 is cut to 600.
    for (const Case& c : cases) {
        cam->rect = c.rect;
        gl::PixelRect r = gl::viewportRect(*cam, 800, 600);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

}  // namespace
