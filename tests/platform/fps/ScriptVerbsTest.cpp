// The input script's tap-object and look-at act on a scene with the player: look-at turns the
// player and pitches its camera, and the camera keeps that view; tap-object taps the object's
// collider through the main camera, whatever lies in front gets it.
#include "FpsTestSupport.h"
#include "platform/input/InputSubsystem.h"

using namespace engine;
using namespace fpstest;

namespace {

std::vector<std::string> taps;

class TapProbe : public Behaviour {
public:
    void OnPointerClick() override { taps.push_back(gameObject()->name()); }
    ENGINE_REFLECT(TapProbe)
};

class ScriptVerbs : public FpsTest {
protected:
    ScriptVerbs() { taps.clear(); }
    void play(const char* text) {
        std::vector<InputEvent> events;
        std::string error;
        ASSERT_TRUE(parseInputScript(text, events, error)) << error;
        InputSubsystem::current().play(std::move(events));
    }
};

}  // namespace

TEST_F(ScriptVerbs, LookAtTurnsThePlayersViewAndTheViewStays) {
    GameObject* lamp = box("Lamp", {4, 0.5f, 4}, {0.3f, 0.3f, 0.3f});
    play("0.05 look-at Lamp\n");
    rt.runFor(0.5);
    Vector3 want = (lamp->transform()->position() - eyePosition()).normalized();
    EXPECT_GT(Vector3::Dot(view->transform()->forward(), want), 0.9999f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, player->transform()->eulerAngles().y), 45, 0.01f);
    EXPECT_GT(view->pitch(), 0) << "the lamp is below the eye";
    // The next look turns on from there.
    Input::setLockState(CursorLockMode::Locked);
    Input::addPointerMotion(10, 0);
    rt.tick();
    EXPECT_NEAR(Mathf::DeltaAngle(0, player->transform()->eulerAngles().y),
                45 + 10 * look->sensitivity.x * look->mouseShare, 0.01f);
}

TEST_F(ScriptVerbs, LookAtTurnsThePlayerWhenTheViewSitsUnderARig) {
    GameObject* rig = GameObject::Create("Camcorder", player);
    view->transform()->SetParent(rig->transform());
    box("Lamp", {4, 1.7f, 0}, {0.3f, 0.3f, 0.3f});
    play("0.05 look-at Lamp\n");
    rt.runFor(0.5);
    EXPECT_NEAR(Mathf::DeltaAngle(0, player->transform()->eulerAngles().y), 90, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, rig->transform()->localEulerAngles().y), 0, 0.01f);
}

TEST_F(ScriptVerbs, TapObjectTapsThroughTheMainCamera) {
    box("Button", {0, 1.7f, 3}, {0.5f, 0.5f, 0.1f})->AddComponent<TapProbe>();
    box("Behind", {-3, 1.7f, 6}, {0.5f, 0.5f, 0.1f})->AddComponent<TapProbe>();
    box("Blocked", {0.1f, 1.7f, 8}, {0.5f, 0.5f, 0.1f})->AddComponent<TapProbe>();
    play("0.05 tap-object Button\n0.2 tap-object Behind\n0.4 tap-object Blocked\n");
    rt.runFor(0.6);
    EXPECT_EQ(taps, (std::vector<std::string>{"Button", "Behind", "Button"}))
        << "the button in front takes the tap meant for what it hides";
}

TEST_F(ScriptVerbs, ATapPlacesThePointerAndDoesNotTurnTheView) {
    box("Button", {0, 1.7f, 3}, {0.5f, 0.5f, 0.1f})->AddComponent<TapProbe>();
    box("Corner", {-1.63f, 0.69f, 3}, {0.5f, 0.5f, 0.1f})->AddComponent<TapProbe>();
    // A corner of the view first, then its centre: far apart on the screen.
    play("0.05 tap 300 150\n0.3 tap 640 360\n");
    rt.runFor(0.6);
    EXPECT_EQ(taps, (std::vector<std::string>{"Corner", "Button"}));
    EXPECT_NEAR(Mathf::DeltaAngle(0, player->transform()->eulerAngles().y), 0, 1e-4);
    EXPECT_NEAR(view->pitch(), 0, 1e-4);
}

TEST_F(ScriptVerbs, ABadPathIsAnErrorAndTheRunGoesOn) {
    LogCapture log;
    play("0.05 tap-object Nowhere\n0.05 look-at Nowhere\n");
    rt.runFor(0.2);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(InputSubsystem::current().scriptFinished());
}
