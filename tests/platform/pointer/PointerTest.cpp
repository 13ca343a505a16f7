// Taps and clicks on colliders through the cameras, and the scripted tap-object and look-at.
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/pointer/Pointer.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace phystest;

namespace {

// Drives the pointer through queued input and scripted calls and checks which collider hears what,
// and in which order. Input is set first and the ticks after it turn it into events, with a ray
// from a camera finding the collider. Probes write the over, out, down, up and click lines to a
// journal; pointerLines() empties it and keeps only those. Some tests plug in two simple parallel
// cameras, others place a camera in the scene.
constexpr int kUILayer = 5;

// A UI camera that maps a pixel to a parallel ray (1 px = 1 cm, looking along +z from z -10)
// and a world camera, a second parallel one for simplicity, that sees every layer but UI.
PointerCamera flatCamera(bool ui, int depth, LayerMask mask) {
    PointerCamera c;
    c.isUI = ui;
    c.depth = depth;
    c.cullingMask = mask;
    // Pixel (500, 500) starts at (5, 5, -10) and looks along +z, so among the colliders one camera
    // sees, the smaller z is hit first. worldToScreen below is the inverse in x and y and drops z.
    c.screenRay = [](Vector2 p, Vector3& o, Vector3& d) {
        o = {p.x / 100, p.y / 100, -10};
        d = Vector3::forward;
        return true;
    };
    c.worldToScreen = [](Vector3 w, Vector2& p) {
        p = {w.x * 100, w.y * 100};
        return true;
    };
    return c;
}

class Taps : public PhysicsTest {
protected:
    void useFlatCameras() {
        Pointer::setCameraProvider([](std::vector<PointerCamera>& out) {
            out.push_back(flatCamera(false, 0, LayerMask{~(1u << kUILayer)}));
            // The UI camera has the lower depth, so its turn before the world camera cannot come
            // from a higher depth.
            out.push_back(flatCamera(true, -5, LayerMask{1u << kUILayer}));
        });
    }
    void clickAt(Vector2 p) {
        Input::setPointer(p.x, p.y);
        // Press and release are both queued before a tick, so a press shorter than a frame must
        // still give a down and an up.
        Input::setPointerButton(0, true);
        Input::setPointerButton(0, false);
        rt.tick(0.02);
        rt.tick(0.02);
    }
    Strings pointerLines() {
        Strings out;
        // Contact and trigger lines carry a colon, as in "zone.enter:ball", and pointer lines do
        // not; that is what separates them.
        for (auto& l : take())
            if (l.find(':') == std::string::npos) out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(Taps, ATapOnAnObjectBehindAUIButtonHitsTheButton) {
    useFlatCameras();
    probe(box("crate", {5, 5, 10}, {4, 4, 1}));
    auto* button = probe(box("button", {5, 5, 20}, {1, 1, 0.1f}));  // further away, but UI
    button->gameObject()->setLayer(kUILayer);
    rt.tick(0.02);
    take();
    clickAt({500, 500});
    EXPECT_EQ(pointerLines(), (Strings{"button.over", "button.down", "button.up", "button.click"}));
    // Pixel (400, 400) is x 4, y 4: outside the button (4.5 to 5.5) but inside the crate (3 to 7).
    clickAt({400, 400});  // off the button: the world camera's turn
    EXPECT_EQ(pointerLines(),
              (Strings{"button.out", "crate.over", "crate.down", "crate.up", "crate.click"}));
}

TEST_F(Taps, ClickNeedsDownAndUpOnTheSameCollider) {
    useFlatCameras();
    probe(box("left", {2, 2, 0}));
    probe(box("right", {4, 2, 0}));
    rt.tick(0.02);
    Input::setPointer(200, 200);
    Input::setPointerButton(0, true);
    rt.tick(0.02);
    Input::setPointer(400, 200);
    Input::setPointerButton(0, false);
    rt.tick(0.02);
    // The up goes to the collider that was pressed, even though the pointer has left it, and
    // neither box gets a click.
    EXPECT_EQ(pointerLines(),
              (Strings{"left.over", "left.down", "left.out", "right.over", "left.up"}));
}

TEST_F(Taps, TouchesAndTheScriptedTapGiveOneClick) {
    useFlatCameras();
    probe(box("knob", {3, 3, 0}));
    rt.tick(0.02);
    take();
    // What the input script's "tap X Y" queues: the mouse and a touch at once.
    Input::setPointer(300, 300);
    Input::setPointerButton(0, true);
    Input::setPointerButton(0, false);
    Input::addTouch(0, 300, 300);
    Input::endTouch(0);
    // The third tick gives a second click, from the touch, a chance to show up.
    rt.tick(0.02);
    rt.tick(0.02);
    rt.tick(0.02);
    EXPECT_EQ(pointerLines(), (Strings{"knob.over", "knob.down", "knob.up", "knob.click"}));
}

TEST_F(Taps, ALockedCursorPointsAtTheScreenCentre) {
    useFlatCameras();
    probe(box("centre", {6.4f, 3.6f, 0}, {0.5f, 0.5f, 0.5f}));  // 1280 x 720 / 2, in metres
    Input::setLockState(CursorLockMode::Locked);
    clickAt({0, 0});
    Input::setLockState(CursorLockMode::None);
    EXPECT_EQ(pointerLines(), (Strings{"centre.over", "centre.down", "centre.up", "centre.click"}));
}

TEST_F(Taps, TapObjectTapsThroughTheMainCameraAndHitsWhatIsInFront) {
    GameObject* cam = object("cam", {0, 1, -5});
    cam->setTag("MainCamera");
    probe(box("knob", {1, 1, 0}, {0.3f, 0.3f, 0.3f}));
    rt.tick(0.02);
    take();
    EXPECT_TRUE(Pointer::tapObject("knob"));
    rt.tick(0.02);
    rt.tick(0.02);
    EXPECT_EQ(pointerLines(), (Strings{"knob.over", "knob.down", "knob.up", "knob.click"}));

    probe(box("pane", {0.5f, 1, -2}, {2, 2, 0.1f}));  // now something is in the way
    // The sight line from (0, 1, -5) to the knob crosses z -2 at x 0.6, inside the pane (-0.5 to
    // 1.5). tapObject still returns true: the result does not tell who received the tap.
    EXPECT_TRUE(Pointer::tapObject("knob"));
    rt.tick(0.02);
    rt.tick(0.02);
    Strings lines = pointerLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pane.click"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "knob.click"), lines.end());

    LogCapture log;
    EXPECT_FALSE(Pointer::tapObject("nowhere"));
    EXPECT_FALSE(Pointer::tapObject("cam"));  // no collider
    box("behind", {0, 1, -10});
    EXPECT_FALSE(Pointer::tapObject("behind"));  // no camera shows it
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_TRUE(log.contains("tap-object nowhere: no active object has that path"));
}

TEST_F(Taps, PointAtRestsThePointerOnTheObjectWithoutAPress) {
    useFlatCameras();
    probe(box("wire", {1.5f, 0.25f, 0}, {0.2f, 0.2f, 0.2f}));
    rt.tick(0.02);
    take();
    // The wire at (1.5, 0.25) maps to pixel (150, 25).
    EXPECT_TRUE(Pointer::pointAt("wire"));
    rt.tick(0.02);
    EXPECT_EQ(Input::mousePosition(), Vector3(150, 25, 0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(pointerLines(), (Strings{"wire.over"}));

    LogCapture log;
    EXPECT_FALSE(Pointer::pointAt("nowhere"));
    EXPECT_TRUE(log.contains("point-at nowhere: no active object has that path"));
    EXPECT_EQ(Input::mousePosition(), Vector3(150, 25, 0)) << "a failed point-at leaves it";
}

TEST_F(Taps, LookAtTurnsThePlayerAndPitchesTheCamera) {
    GameObject* player = object("player", {0, 0, 0});
    GameObject* cam = object("eyes", {0, 1.6f, 0}, player);
    cam->setTag("MainCamera");
    box("picture", {4, 3.6f, 4}, {0.5f, 0.5f, 0.1f});
    ASSERT_TRUE(Pointer::lookAt("picture"));
    // From the eyes the picture lies at (4, 2, 4): 45 degrees of yaw, which the player takes, and
    // about 19.5 degrees of upward pitch, which the camera takes. The camera's local yaw has to
    // stay 0, or the view would turn sideways twice.
    Vector3 want = (Vector3{4, 3.6f, 4} - cam->transform()->position()).normalized();
    EXPECT_NEAR((cam->transform()->forward() - want).magnitude(), 0, 1e-4);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 45, 1e-3);
    EXPECT_NEAR(player->transform()->eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(cam->transform()->localEulerAngles().y, 0, 1e-3);

    LogCapture log;
    EXPECT_FALSE(Pointer::lookAt("missing"));
    cam->SetActive(false);
    EXPECT_FALSE(Pointer::lookAt("picture"));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

// Nothing is cast while nothing changes, yet hovering follows a moving camera and a hovered
// collider that is switched off.
TEST_F(Taps, AStillPointerFollowsTheCameraAndAHoveredColliderSwitchedOff) {
    GameObject* cam = object("cam", {0, 0, -5});
    cam->AddComponent<Camera>();
    Input::setPointer(640, 360);  // the middle of 1280 x 720
    BoxCollider* front = probe(box("front", {0, 0, 0}));
    probe(box("back", {0, 0, 3}));
    rt.tick(0.02);
    EXPECT_EQ(pointerLines(), (Strings{"front.over"}));
    rt.tick(0.02);
    EXPECT_EQ(pointerLines(), Strings{});
    front->setEnabled(false);
    rt.tick(0.02);
    EXPECT_EQ(pointerLines(), (Strings{"front.out", "back.over"}));
    // With the camera at x 10 the centre ray passes both boxes, so hovering ends though the
    // pointer has not moved.
    cam->transform()->setPosition({10, 0, -5});
    rt.tick(0.02);
    EXPECT_EQ(pointerLines(), (Strings{"back.out"}));
}
