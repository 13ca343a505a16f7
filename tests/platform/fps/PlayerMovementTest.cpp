// The player walks and runs from the keys and the touch joystick, stops at walls, and turns
// with the mouse and the touch-look area at the sensitivities the game sets.
#include <cmath>

#include "FpsTestSupport.h"

using namespace engine;
using namespace fpstest;

namespace {

// Feeds keys, touches and mouse motion to a player, lets time run, and compares velocity,
// position, yaw and pitch with values worked out by hand or read from the components. Input set
// between ticks takes effect when the runtime advances, so the tests tick between touching and
// dragging, and let the player settle before measuring. Yaw belongs to the player's body and pitch
// to the view, and several tests check that the two stay apart when the view hangs under another
// object.
struct MoveCase {
    const char* what;
    std::vector<KeyCode> keys;
    float yaw;         // the player's heading [degrees]
    Vector3 velocity;  // expected after a second [m/s]
};

}  // namespace

TEST_F(FpsTest, KeysWalkRunAndBackUpAlongThePlayersHeading) {
    // Speeds are read from the controller, so retuning its defaults does not break the table.
    const float w = controller->walkSpeed, r = controller->runSpeed,
                b = w * controller->backwardFactor;
    // The share of each axis on a diagonal: d squared twice adds up to w squared, so the total
    // speed is still w.
    const float d = w / std::sqrt(2.f);
    // Velocities are in world axes: at yaw 90 the player faces +x, so W yields {w, 0, 0} instead
    // of {0, 0, w}.
    const MoveCase cases[] = {
        {"W", {KeyCode::W}, 0, {0, 0, w}},
        {"Shift runs", {KeyCode::W, KeyCode::LeftShift}, 0, {0, 0, r}},
        {"S backs up slower", {KeyCode::S}, 0, {0, 0, -b}},
        {"D strafes", {KeyCode::D}, 0, {w, 0, 0}},
        {"diagonal is not faster", {KeyCode::W, KeyCode::A}, 0, {-d, 0, d}},
        {"W follows the heading", {KeyCode::W}, 90, {w, 0, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same spot, slightly above the floor, whatever way the last
        // one walked.
        player->transform()->SetPositionAndRotation({0, 0.1f, 0}, Quaternion::Euler(0, c.yaw, 0));
        rt.runFor(0.5);  // settle
        for (KeyCode k : c.keys) Input::setKey(k, true);
        rt.runFor(1);
        // Read while the keys are still down; after the release below the player must come to
        // rest.
        Vector3 v = controller->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.05f);
        EXPECT_NEAR(v.z, c.velocity.z, 0.05f);
        EXPECT_NEAR(events->velocity().magnitude(), c.velocity.magnitude(), 0.05f);
        for (KeyCode k : c.keys) Input::setKey(k, false);
        rt.runFor(1);
        EXPECT_NEAR(controller->velocity().magnitude(), 0, 0.01f) << "stops when let go";
    }
}

TEST_F(FpsTest, WalksIntoAWallAndStopsThere) {
    // Centre 4 minus half the depth of 1 gives that face. The feet mark the capsule's axis, so
    // they stop short of it by the radius and the skin width.
    box("wall", {0, 1.5f, 4}, {10, 3, 1})->setStatic(true);  // its face at z = 3.5
    hold({KeyCode::W}, 4);
    EXPECT_NEAR(feet().z, 3.5f - cc->radius() - cc->skinWidth(), 0.02f);
    EXPECT_TRUE(controller->isGrounded());
    // Pressed again and measured with the key down, so that a zero velocity comes from the wall
    // and not from a released key.
    Input::setKey(KeyCode::W, true);
    rt.runFor(0.5);
    EXPECT_NEAR(controller->velocity().magnitude(), 0, 0.01f) << "pushing on the wall goes nowhere";
    EXPECT_NEAR(feet().z, 3.5f - cc->radius() - cc->skinWidth(), 0.02f);
}

TEST_F(FpsTest, SwitchesHoldThePlayerStill) {
    input->allowGameplayInput = false;
    hold({KeyCode::W, KeyCode::LeftShift}, 1);
    EXPECT_NEAR(feet().z, 0, 0.001f);
    input->allowGameplayInput = true;

    controller->setEnabled(false);  // the pause menu: no walking and no looking
    // The cursor is locked because a free mouse does not look at all; without the lock the checks
    // below would pass for the wrong reason.
    Input::setLockState(CursorLockMode::Locked);
    Input::addPointerMotion(40, 40);
    hold({KeyCode::W}, 1);
    EXPECT_NEAR(feet().z, 0, 0.001f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, player->transform()->eulerAngles().y), 0, 0.001f);
    EXPECT_EQ(view->pitch(), 0);

    controller->setEnabled(true);
    hold({KeyCode::W}, 1);
    EXPECT_GT(feet().z, 1);
}

TEST_F(FpsTest, TouchJoystickSteersAndItsFingerDoesNotLook) {
    // Lower left of a 1280x720 screen; half the radius to the right is a half-speed strafe.
    Input::addTouch(3, 200, 200);
    // The finger has to land in a frame of its own, so that the move after it counts as a drag
    // from that point.
    rt.tick();
    Input::moveTouch(3, 200 + input->joystickRadius / 2, 200);
    rt.runFor(1);
    EXPECT_NEAR(controller->velocity().x, controller->walkSpeed / 2, 0.05f);
    EXPECT_NEAR(controller->velocity().z, 0, 0.05f);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 0, 0.001f);
    EXPECT_EQ(look->lookVector().x, 0);
    Input::endTouch(3);
    rt.runFor(1);
    EXPECT_NEAR(controller->velocity().magnitude(), 0, 0.01f);
    // -1 means that no finger holds the joystick.
    EXPECT_EQ(input->joystickFinger(), -1);
}

namespace {

enum class Hand { Finger, LockedMouse, FreeMouse };

struct LookCase {
    const char* what;
    Hand hand;
    Vector2 sensitivity;  // [degrees per finger pixel]; a mouse pixel turns 0.3 of it
    Vector2 pixels;       // movement this frame
    float yaw, pitch;     // expected [degrees]; pitch positive looks down
};

// Brings an angle into the signed range the tables use: a yaw read as 358.11 becomes -1.89.
float signedAngle(float degrees) {
    return Mathf::DeltaAngle(0, degrees);
}

}  // namespace

TEST_F(FpsTest, LooksAtTheSensitivitiesTheGameSets) {
    // A finger turns pixels times sensitivity, a mouse 0.3 of that: 20 * 0.43 * 0.3 = 2.58. Moving
    // up gives negative pitch, so 10 * 0.43 * 0.3 is expected as -1.29 and a finger moving -30 at
    // 0.2 as +6. The limit cases overshoot widely, 1000 * 0.5 = 500 degrees against a stop at 80.
    const LookCase cases[] = {
        {"mouse, default: 0.13 degrees a pixel",
         Hand::LockedMouse,
         {0.43f, 0.33f},
         {20, 0},
         2.58f,
         0},
        {"mouse, high", Hand::LockedMouse, {0.63f, 0.43f}, {-10, 10}, -1.89f, -1.29f},
        {"mouse before the lock: no look", Hand::FreeMouse, {0.63f, 0.43f}, {300, -200}, 0, 0},
        {"finger, low", Hand::Finger, {0.25f, 0.2f}, {40, -30}, 10, 6},
        {"finger, separate axes", Hand::Finger, {0.53f, 0}, {10, 50}, 5.3f, 0},
        {"up stops at the limit", Hand::Finger, {0.5f, 0.5f}, {0, 1000}, 0, -80},
        {"down stops at the limit", Hand::LockedMouse, {0.5f, 0.5f}, {0, -2000}, 0, 80},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Looking adds to the present angles, so heading and pitch go back to zero before each
        // case.
        player->transform()->setRotation(Quaternion::identity);
        view->setPitch(0);
        look->SetSensitivity(c.sensitivity);
        Input::setLockState(c.hand == Hand::LockedMouse ? CursorLockMode::Locked
                                                        : CursorLockMode::None);
        if (c.hand == Hand::Finger) {
            Input::addTouch(1, 1000, 360);  // the right side looks
            rt.tick();
            Input::moveTouch(1, 1000 + c.pixels.x, 360 + c.pixels.y);
        } else if (c.hand == Hand::LockedMouse) {
            Input::addPointerMotion(c.pixels.x, c.pixels.y);
        } else {
            // Offset from the middle of the 1280x720 screen; with the cursor free, a moving
            // pointer must turn nothing.
            Input::setPointer(640 + c.pixels.x, 360 + c.pixels.y);
        }
        rt.tick();
        EXPECT_NEAR(signedAngle(player->transform()->eulerAngles().y), c.yaw, 0.01f);
        EXPECT_NEAR(view->pitch(), c.pitch, 0.01f);
        // The view's transform has to carry the same pitch that the component reports.
        EXPECT_NEAR(signedAngle(view->transform()->localEulerAngles().x), c.pitch, 0.05f);
        if (c.hand == Hand::Finger) Input::endTouch(1);
        // Lets the lifted finger be seen before the next case puts down the same finger id.
        rt.tick();
    }
}

TEST_F(FpsTest, AViewUnderARigTurnsTheWholePlayerSoTheLegsWalkWhereItLooks) {
    GameObject* rig = GameObject::Create("Camcorder", player);
    view->transform()->SetParent(rig->transform());
    look->SetSensitivity({0.5f, 0.5f});
    Input::addTouch(1, 1000, 360);
    rt.tick();
    // 180 pixels * 0.5 = 90 degrees.
    Input::moveTouch(1, 1180, 360);  // 90 degrees to the right
    rt.tick();
    Input::endTouch(1);
    EXPECT_NEAR(signedAngle(player->transform()->eulerAngles().y), 90, 0.01f);
    // Had the rig taken the yaw, the view would look right while the legs still walked along the
    // old heading.
    EXPECT_NEAR(signedAngle(rig->transform()->localEulerAngles().y), 0, 0.01f);
    hold({KeyCode::W}, 1);
    EXPECT_GT(feet().x, 1);
    EXPECT_NEAR(feet().z, 0, 0.01f);
}

TEST_F(FpsTest, CameraInputSwitchStopsTurningButKeepsTheLookVector) {
    view->allowInput = false;
    look->SetSensitivity({0.5f, 0.5f});
    Input::setLockState(CursorLockMode::Locked);
    Input::addPointerMotion(30, 30);
    rt.tick();
    EXPECT_NEAR(signedAngle(player->transform()->eulerAngles().y), 0, 0.001f);
    EXPECT_EQ(view->pitch(), 0);
    // 30 * 0.5 * 0.3 = 4.5. The vector keeps the sign of the motion, without the flip that pitch
    // gets.
    EXPECT_FLOAT_EQ(look->lookVector().x, 4.5f) << "a held item still turns with it";
    EXPECT_FLOAT_EQ(look->lookVector().y, 4.5f);
}

TEST_F(FpsTest, HeadBobGrowsWithTheInputVelocityCapAndShakeFollowsItsSpeed) {
    view->bobAmount = 0.05f;
    // Returns the largest vertical swing in 60 ticks of walking. The first second gets the walk up
    // to speed, and the two seconds after the release let the bob die down, so that one run does
    // not leak into the next.
    auto bobWhileWalking = [&](float cap) {
        view->SetBobInputVelocityCap(cap);
        Input::setKey(KeyCode::W, true);
        rt.runFor(1);
        float largest = 0;
        for (int i = 0; i < 60; ++i) {
            rt.tick();
            // The bob swings both ways, so the size counts and not the sign.
            largest = std::max(largest, std::abs(view->bobOffset().y));
        }
        Input::setKey(KeyCode::W, false);
        rt.runFor(2);
        return largest;
    };
    // Declarators in one declaration are evaluated from left to right, so the calm run is over
    // before the other begins.
    float calm = bobWhileWalking(100), fit = bobWhileWalking(400);
    EXPECT_NEAR(calm, 0.05f, 0.005f);
    EXPECT_GT(fit, calm * 1.8f);
    EXPECT_NEAR(view->bobOffset().y, 0, 0.001f) << "standing still settles the view";

    view->shakeAmount = 1;
    // Adds up the change from tick to tick. A peak would show how strong the shake is, not how
    // fast; the length of the path grows with speed.
    auto shakeTravel = [&](float speed) {
        view->SetShakeSpeed(speed);
        float travel = 0;
        Vector3 last = view->shakeAngles();
        for (int i = 0; i < 60; ++i) {
            rt.tick();
            travel += (view->shakeAngles() - last).magnitude();
            last = view->shakeAngles();
        }
        return travel;
    };
    // The speeds are about 18 times apart, while the check asks for just over 4 times the travel.
    float slow = shakeTravel(0.1f), fast = shakeTravel(1.81f);
    EXPECT_GT(slow, 0);
    EXPECT_GT(fast, slow * 4);
}

// The player's camera and the view's legs are found once and kept; they must follow the view
// when it moves out from under the player and back.
TEST_F(FpsTest, TheKeptCameraAndLegsFollowTheViewAcrossReparenting) {
    GameObject* stand = GameObject::Create("Stand");
    GameObject* rig = GameObject::Create("Camcorder", player);
    EXPECT_EQ(events->playerCamera(), view);
    view->Look({90, 0});
    EXPECT_NEAR(signedAngle(player->transform()->eulerAngles().y), 90, 0.01f);

    view->transform()->SetParent(stand->transform());
    // Asked right after the move, with no tick between, so a kept pointer must be checked against
    // the hierarchy when it is read.
    EXPECT_EQ(events->playerCamera(), nullptr);
    view->Look({90, 0});  // no legs above it now: the stand turns
    EXPECT_NEAR(signedAngle(player->transform()->eulerAngles().y), 90, 0.01f);
    EXPECT_NEAR(signedAngle(stand->transform()->eulerAngles().y), 90, 0.01f);

    view->transform()->SetParent(rig->transform());
    EXPECT_EQ(events->playerCamera(), view);
    // 90 - 90 = 0: the legs are found again although the rig now stands between them and the view.
    view->Look({-90, 0});
    EXPECT_NEAR(signedAngle(player->transform()->eulerAngles().y), 0, 0.01f);

    // Destroyed at once, not at the end of a frame, so the kept camera must read as null on the
    // very next call.
    DestroyImmediate(view->gameObject());
    EXPECT_EQ(events->playerCamera(), nullptr);
}
