// Cameras: screen, viewport and world points round trip, rays start on the near plane, and
// which camera is the main one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

class Cameras : public ::testing::Test {
protected:
    Runtime rt;
    void SetUp() override { Screen::setDisplay(1280, 720); }
    Camera* make(const char* name, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->setTag(tag);
        return go->AddComponent<Camera>();
    }
};

void expectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct RayCase {
    const char* name;
    bool orthographic;
    Vector4 rect;
    Vector3 position;
    Vector3 euler;
    Vector3 screen;  // the point cast through
};

class ScreenRays : public Cameras, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ScreenRays, PointsOnTheRayProjectBackOntoTheScreenPoint) {
    const RayCase& c = GetParam();
    Camera* cam = make("Eye");
    cam->orthographic = c.orthographic;
    cam->rect = c.rect;
    cam->fieldOfView = 50;
    cam->transform()->setPosition(c.position);
    cam->transform()->setEulerAngles(c.euler);
    EXPECT_TRUE(cam->pixelRectContains({c.screen.x, c.screen.y}));
    if (c.rect.x > 0) {
        EXPECT_FALSE(cam->pixelRectContains({c.rect.x * 1280 - 1, c.screen.y}));
    }
    Ray ray = cam->ScreenPointToRay(c.screen);
    Vector3 forward = cam->transform()->forward();
    // The ray starts on the near plane and leads away from the camera.
    EXPECT_NEAR(Vector3::Dot(ray.origin - c.position, forward), cam->nearClipPlane, 1e-4f);
    EXPECT_GT(Vector3::Dot(ray.direction, forward), 0);
    for (float d : {0.0f, 1.0f, 25.0f}) {
        Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
        EXPECT_NEAR(back.x, c.screen.x, 2e-3f) << d;
        EXPECT_NEAR(back.y, c.screen.y, 2e-3f) << d;
    }
    // ScreenToWorldPoint puts z in front of the camera.
    Vector3 world = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 7});
    expectNear(cam->WorldToScreenPoint(world), {c.screen.x, c.screen.y, 7}, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, ScreenRays,
    ::testing::Values(
        RayCase{"CentreLooksForward", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {640, 360, 0}},
        RayCase{
            "CornerOfATurnedCamera", false, {0, 0, 1, 1}, {3, 2, -5}, {20, 135, 10}, {10, 700, 0}},
        RayCase{
            "RightHalfViewport", false, {0.5f, 0, 0.5f, 1}, {0, 1, 0}, {0, -30, 0}, {1000, 100, 0}},
        RayCase{"Orthographic", true, {0, 0, 1, 1}, {1, 1, 1}, {90, 0, 0}, {100, 200, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cameras, CentreRayAndAPointAheadAgree) {
    Camera* cam = make("Eye");
    cam->transform()->setPosition({0, 1.7f, 0});
    Ray centre = cam->ScreenPointToRay({640, 360, 0});
    expectNear(centre.direction, Vector3::forward, 1e-5f);
    // A point 10 m ahead at the top edge of a 60-degree view: 10 * tan(30) above the centre.
    Vector3 top = cam->WorldToScreenPoint({0, 1.7f + 10 * std::tan(30 * Mathf::Deg2Rad), 10});
    EXPECT_NEAR(top.y, 720, 1e-2f);
    EXPECT_NEAR(top.z, 10, 1e-4f);
    Vector3 vp = cam->WorldToViewportPoint({0, 1.7f, 10});
    expectNear(vp, {0.5f, 0.5f, 10}, 1e-5f);
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* ui = make("UI");
    Camera* a = make("PlayerCamera", "MainCamera");
    Camera* b = make("MonsterCamera", "MainCamera");
    ui->depth = 5;
    a->depth = 1;
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->setEnabled(true);
    EXPECT_EQ(Camera::main(), b);  // a came back later than b
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, ui}));  // by depth
}

}  // namespace
