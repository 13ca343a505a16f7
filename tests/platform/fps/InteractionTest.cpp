// The interaction manager: the interact control reaches the interactable under the crosshair
// only, within reach, once a frame, and not while interaction is switched off; by-touch
// interactables answer taps; the crosshair follows the aim unless its time-out runs. The
// weapon handler switches through the SetWeapon activity and says when it is done.
#include "FpsTestSupport.h"
#include "platform/pointer/Pointer.h"

using namespace engine;
using namespace fpstest;

namespace {

// Shared by the tests of this fixture, whose constructor empties it.
std::vector<std::string> tried;

// Logs each attempt by object name and then lets the base decide, so the log also holds attempts
// that the base would turn down.
class Item : public Interactable {
public:
    bool TryInteract(PlayerEventHandler* player) override {
        tried.push_back(gameObject()->name());
        return Interactable::TryInteract(player);
    }
    void FinishInteraction() override { tried.push_back(gameObject()->name() + " finished"); }
    ENGINE_REFLECT(Item, BASE(Interactable))
};

class Interaction : public FpsTest {
protected:
    Interaction() { tried.clear(); }
    // A small box with an Item, `metres` in front of the eye, turned `degrees` to the right.
    Item* item(const std::string& name, float metres, float degrees = 0) {
        // The direction starts from the world's forward, not the player's, so items keep their
        // places whichever way the player has turned. At 60 degrees and 1.5 m the box lies about
        // 1.3 m to the right and 0.75 m ahead.
        Vector3 dir = Quaternion::Euler(0, degrees, 0) * Vector3::forward;
        GameObject* go = box(name, eyePosition() + dir * metres, {0.4f, 0.4f, 0.4f});
        return go->AddComponent<Item>();
    }
    // The eye is a child of the player, so turning the player turns the aim.
    void turnTo(float degrees) {
        player->transform()->setRotation(Quaternion::Euler(0, degrees, 0));
    }
};

}  // namespace

TEST_F(Interaction, TheInteractControlReachesOnlyTheAimedInteractable) {
    item("ahead", 1.5f);
    item("right", 1.5f, 60);
    item("far", 4, -60);  // beyond the 2.5 m reach
    rt.tick();
    press(KeyCode::E);
    EXPECT_EQ(tried, (std::vector<std::string>{"ahead"}));
    EXPECT_EQ(events->currentInteractable()->gameObject()->name(), "ahead");

    tried.clear();
    turnTo(60);
    press(KeyCode::E);
    EXPECT_EQ(tried, (std::vector<std::string>{"ahead finished", "right"}))
        << "the one the player was dealing with is told first";

    tried.clear();
    turnTo(-60);
    press(KeyCode::E);
    turnTo(180);
    press(KeyCode::E);
    EXPECT_TRUE(tried.empty()) << "out of reach, or nothing aimed at";
}

TEST_F(Interaction, NothingWhileInteractionIsOffAndOnceAFrame) {
    item("ahead", 1.5f);
    rt.tick();
    input->allowInteraction = false;
    press(KeyCode::E);
    // The direct call is refused as well, so the switch guards the manager itself and not just the
    // key.
    EXPECT_FALSE(manager->TryInteract());
    EXPECT_TRUE(tried.empty());

    input->allowInteraction = true;
    // No tick lies between these two calls, so they fall in the same frame.
    EXPECT_TRUE(manager->TryInteract());
    EXPECT_FALSE(manager->TryInteract()) << "a second start in the same frame would undo the first";
    EXPECT_EQ(tried, (std::vector<std::string>{"ahead"}));
    EXPECT_FALSE(events->Interact.Active()) << "interacting is momentary";
    rt.tick();
    EXPECT_TRUE(manager->TryInteract());
    // Using the same item again adds just its name; a "finished" entry in between would make
    // three.
    EXPECT_EQ(tried.size(), 2u);
}

TEST_F(Interaction, AnInteractableHoldingThePlayerKeepsTheControl) {
    Item* held = item("held", 1.5f);
    rt.tick();
    press(KeyCode::E);
    // With gameplay input off, the control goes to the current interactable and the aim is
    // ignored. The other box is placed right under the crosshair to prove it.
    input->allowGameplayInput = false;                                  // what a taken item does
    held->transform()->setPosition(eyePosition() + Vector3{0, -5, 0});  // off the ray's line
    item("other", 1.5f, 60);
    turnTo(60);
    tried.clear();
    press(KeyCode::E);
    EXPECT_EQ(tried, (std::vector<std::string>{"held"}));
}

TEST_F(Interaction, TapsReachByTouchInteractablesOnly) {
    Item* touch = item("touch", 2, 20);
    // Both boxes are equally far away and equally far off the aim, so only the interaction type
    // can make the difference.
    touch->interactionType = InteractionType::ByTouch;
    item("normal", 2, -20);
    rt.tick();
    // The tap does find the object, so the empty log below means that it was ignored, not that it
    // missed.
    ASSERT_TRUE(Pointer::tapObject("normal"));
    rt.runFrames(2);
    EXPECT_TRUE(tried.empty());
    ASSERT_TRUE(Pointer::tapObject("touch"));
    rt.runFrames(2);
    EXPECT_EQ(tried, (std::vector<std::string>{"touch"}));
}

TEST_F(Interaction, CrosshairFollowsTheAimUnlessItsTimeOutRuns) {
    auto plain = Texture2D::Create("plain", 16, 16);
    auto hand = Texture2D::Create("hand", 16, 16);
    events->defaultCrosshair = plain.get();
    item("ahead", 1.5f)->aimCrosshair = hand.get();
    rt.tick();
    EXPECT_EQ(events->crosshair(), hand.get());
    EXPECT_TRUE(events->crosshairVisible());

    auto none = Texture2D::Create("none", 0, 0);
    events->SetCrosshair(none.get());
    manager->SetCrosshairTimeOut(0.5f);
    // Facing away matters after the time-out: with the item still in view, its hand would come
    // back instead of the default.
    turnTo(180);
    rt.runFor(0.4);
    EXPECT_EQ(events->crosshair(), none.get());
    EXPECT_FALSE(events->crosshairVisible()) << "a texture of no size is no crosshair";
    // Now 0.6 s have passed since the 0.5 s time-out was set.
    rt.runFor(0.2);
    EXPECT_EQ(events->crosshair(), plain.get());
}

TEST_F(Interaction, WeaponSwitchTakesItsTimeAndTellsListeners) {
    GameObject* pistol = GameObject::Create("pistol", player);
    GameObject* lamp = GameObject::Create("lamp", player);
    // Weapon numbers count from one: 1 is the pistol, 2 the lamp, and 0 means none in hand.
    weapons->weapons = {pistol, lamp};
    auto* probe = player->AddComponent<EventProbe>();
    events->Register(probe);
    events->Register(probe);  // counts once
    rt.tick();

    EXPECT_TRUE(weapons->SwitchTo(2));
    EXPECT_FALSE(weapons->SwitchTo(1)) << "one switch at a time";
    // Stops 0.05 s short of the switch and then goes 0.05 s beyond it, so a change that comes
    // early or late is noticed.
    rt.runFor(weapons->switchDuration - 0.05);
    EXPECT_EQ(events->CurrentWeaponIndex(), 0);
    rt.runFor(0.1);
    EXPECT_EQ(events->CurrentWeaponIndex(), 2);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(pistol->activeSelf());
    // Registering twice must not double the entries, and the refused switch must leave no "weapon
    // 1".
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"weapon 2", "weapon done"}));

    LogCapture log;
    EXPECT_FALSE(weapons->SwitchTo(3));
    EXPECT_TRUE(log.contains("no weapon 3"));
    EXPECT_EQ(events->CurrentWeaponIndex(), 2);
    events->Unregister(probe);
    EXPECT_TRUE(weapons->SwitchTo(0));
    // This wait has to be longer than switchDuration, or the lamp would still be out.
    rt.runFor(0.5);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(probe->heard.size(), 2u);
}
