// Examinable items: taken into the view with and without a weapon in hand, turned, and put
// back to their start-of-level pose; the "Attack" put-away is silent and adds no push.
#include <memory>
#include <string>
#include <vector>

#include "interaction/LookableItem.h"
#include "platform/core/Observe.h"
#include "platform/fps/FpsTestSupport.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using namespace fpstest;

namespace {

// Puts an examinable box on a table in front of a player and drives it with real key presses,
// stepping frames until it has floated into the hand or back. Events and started sounds are
// recorded in two lists, so the tests can check their order as well as the final pose. Each test
// relies on the box having settled on the table first, and on waiting for one move to end before
// pressing the next key.
class Examine : public FpsTest {
protected:
    Examine() {
        // The tests expect a held item on layer 8, so the layer gets its name before the item
        // wakes.
        Layers::setName(8, "Weapon");
        player->AddComponent<AudioSource>()->playOnAwake = false;
        // A table 1.5 m ahead whose top is 0.2 m below the eye; the box lies on it.
        Vector3 eye = eyePosition();
        GameObject* table = box("Table", eye + Vector3{0, -0.45f, 1.5f}, {1, 0.5f, 1});
        table->setStatic(true);
        GameObject* go = GameObject::Create("Box", table);
        // Kept inactive until the collider, body, settings and listeners are in place, so the item
        // wakes complete.
        go->SetActive(false);
        go->transform()->setPosition(eye + Vector3{0, 0, 1.5f});
        // Half the box's height is 0.2 m, which with its centre at eye level puts its underside
        // exactly on the table top.
        go->AddComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        body = go->AddComponent<Rigidbody>();
        label = GameObject::Create("Label", go);
        item = go->AddComponent<LookableItem>();
        item->fetchSpeed = 10;
        item->lookPosition = {0, 0, 0.6f};
        item->lookRotation = {0, 45, 0};
        item->GrabSounds = {grab.get()};
        item->DropSounds = {drop.get()};
        // The name is copied into each listener because the loop variable is gone by the time an
        // event is raised.
        for (auto [e, name] : {std::pair{&item->onStartGrab, "start grab"},
                               {&item->onGrabbed, "grabbed"},
                               {&item->onStartPutAway, "start put-away"},
                               {&item->onPutAway, "put away"}})
            e->AddListener([this, n = name] { raised.push_back(n); });
        go->SetActive(true);
        // The listener captures this fixture, so its handle is kept and the destructor removes it;
        // otherwise a later sound would write into a destroyed object.
        sounds = observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float) { played.push_back(clip); });
        rt.runFor(0.5);  // the box settles on the table
    }
    ~Examine() override { observe::soundStarted().remove(sounds); }

    // Steps frames until the item is at rest in the hand or back in place, at most 5 s.
    void settle() {
        // The bound keeps an item that never arrives from hanging the test: the loop gives up
        // after 300 frames and the checks that follow fail instead.
        for (int i = 0; i < 300 && (item->m_IsFetching || !putAwayDone()); ++i) rt.tick();
    }
    // Also true while the item is in the hand, which is what ends the wait after a pick-up. After
    // a put-away it needs the last event recorded to be "put away".
    bool putAwayDone() const {
        return item->m_IsGrabbed || (!raised.empty() && raised.back() == "put away");
    }
    // `lookPosition` is an offset in the view's own space, so the spot moves and turns with the
    // view.
    Vector3 heldPosition() const { return view->transform()->TransformPoint(item->lookPosition); }

    std::unique_ptr<AudioClip> grab = AudioClip::Create("grab", 2205, 1, 22050);
    std::unique_ptr<AudioClip> drop = AudioClip::Create("drop", 2205, 1, 22050);
    LookableItem* item = nullptr;
    Rigidbody* body = nullptr;
    GameObject* label = nullptr;
    std::vector<std::string> raised, played;
    int sounds = 0;
};

TEST_F(Examine, TakenItFloatsIntoTheViewTurnsWithTheLookAndGoesBackInPlace) {
    // The pose to return to is the one the item recorded, not where it lies now; settling may have
    // moved it by up to 0.1 mm.
    const Vector3 start = item->initialPosition;
    const Quaternion startRotation = item->initialRotation;
    EXPECT_LT(Vector3::Distance(item->transform()->position(), start), 1e-4f);
    press(KeyCode::E);
    EXPECT_TRUE(item->m_IsGrabbed);
    EXPECT_FALSE(input->allowGameplayInput);
    EXPECT_FALSE(view->allowInput);
    EXPECT_EQ(item->gameObject()->layer(), 8);
    EXPECT_EQ(label->layer(), 8) << "direct children are held on the same layer";
    EXPECT_FALSE(events->crosshairVisible());
    EXPECT_FALSE(item->TryInteract(events)) << "refused while it floats up";
    settle();
    EXPECT_FALSE(item->m_IsFetching);
    EXPECT_EQ(item->transform()->position(), heldPosition()) << "snapped onto the spot";
    // The view's rotation comes first in the product, so the 45 degrees are applied relative to
    // the view and not to the world.
    EXPECT_EQ(item->transform()->rotation(),
              view->transform()->rotation() * Quaternion::Euler(item->lookRotation));
    EXPECT_TRUE(input->allowInteraction);
    // In half a second of free fall the box would drop more than a metre, so an exact match shows
    // that gravity is off.
    rt.runFor(0.5);
    EXPECT_EQ(item->transform()->position(), heldPosition()) << "held, it does not fall";

    // The look control turns the item, not the view.
    Quaternion before = item->transform()->rotation();
    Input::setLockState(CursorLockMode::Locked);  // the mouse looks only with the pointer taken
    Input::setAxis("Mouse X", 1);
    rt.tick();
    // The axis keeps its value until changed, so it is cleared after one frame; the item then
    // turns by a single step and stays in place.
    Input::setAxis("Mouse X", 0);
    EXPECT_GT(Quaternion::Angle(before, item->transform()->rotation()), 1);
    EXPECT_EQ(item->transform()->position(), heldPosition());

    press(KeyCode::E);
    EXPECT_FALSE(item->m_IsGrabbed);
    settle();
    // Compared exactly: the item has to be set onto the recorded pose at the end, not just brought
    // near it.
    EXPECT_EQ(item->transform()->position(), start);
    EXPECT_EQ(item->transform()->rotation(), startRotation);
    EXPECT_EQ(item->gameObject()->layer(), 0);
    EXPECT_EQ(label->layer(), 0);
    EXPECT_TRUE(input->allowGameplayInput);
    EXPECT_TRUE(view->allowInput);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"start grab", "grabbed", "start put-away", "put away"}));
    EXPECT_EQ(played, (std::vector<std::string>{"grab", "drop"}));
    // Without a player there is nobody to take the item, and the call has to refuse.
    EXPECT_FALSE(item->TryInteract(nullptr));
}

TEST_F(Examine, AWeaponInHandIsPutAwayFirstAndComesBackAfterwards) {
    GameObject* torch = GameObject::Create("Torch", player);
    // Weapon numbers start at 1, so the torch is number 1; 0 stands for the empty hand.
    weapons->weapons = {torch};
    ASSERT_TRUE(weapons->SwitchTo(1));
    rt.runFor(0.5);
    ASSERT_EQ(events->CurrentWeaponIndex(), 1);
    // Taken from the current position, since the wait is measured against where the box actually
    // lies.
    const Vector3 resting = item->transform()->position();

    press(KeyCode::E);
    // Stops 0.1 s before the switch ends. The next 0.15 s go 0.05 s past it, so the fetch has to
    // begin between the two checks.
    rt.runFor(weapons->switchDuration - 0.1);
    EXPECT_LT(Vector3::Distance(item->transform()->position(), resting), 1e-4f)
        << "it waits for the empty hand";
    EXPECT_FALSE(item->m_IsFetching);
    rt.runFor(0.15);
    EXPECT_EQ(events->CurrentWeaponIndex(), 0);
    EXPECT_TRUE(item->m_IsFetching);
    settle();
    EXPECT_EQ(item->transform()->position(), heldPosition());

    press(KeyCode::E);
    settle();
    // The weapon is brought back only after the item is down, which takes one more full switch.
    rt.runFor(weapons->switchDuration);
    EXPECT_EQ(events->CurrentWeaponIndex(), 1);
    EXPECT_TRUE(torch->activeSelf());
}

TEST_F(Examine, AKnockedOverItemReturnsToItsStartOfLevelPose) {
    const Vector3 start = item->initialPosition;
    const Quaternion startRotation = item->initialRotation;
    // Knocked over: on its side at the table's edge.
    item->transform()->SetPositionAndRotation(start + Vector3{0.1f, 0, 0},
                                              Quaternion::Euler(0, 30, 90));
    // Physics runs on the new pose, so the item is picked up from wherever it came to lie.
    rt.runFor(0.5);
    press(KeyCode::E);
    settle();
    press(KeyCode::E);
    settle();
    EXPECT_EQ(item->transform()->position(), start);
    EXPECT_EQ(item->transform()->rotation(), startRotation);
    rt.runFor(1);
    // Once released the body is simulated again, so 5 mm of settling is allowed where the put-away
    // itself had to match exactly.
    EXPECT_LT(Vector3::Distance(item->transform()->position(), start), 0.005f)
        << "it rests there with its own gravity again";
    EXPECT_TRUE(body->useGravity());
}

TEST_F(Examine, TheAttackPutAwayIsSilentAndAddsNoPush) {
    struct Case {
        const char* how;
        KeyCode key;
        bool dropped;  // the drop sound and the push along the look
    };
    // Held clear of the player's capsule, which nudges a box inside it out once collisions
    // between them count again: that is no push.
    item->lookPosition = {0, 0, 1};
    float forward = 0;  // the fastest the box moved along the look [m/s]
    // Sampled at each physics step because the push is brief and would be missed by looking once
    // at the end. The player looks along +z, so the z component is the speed along the look.
    rt.onFixedStep([&] { forward = std::max(forward, body->velocity().z); });
    for (Case c : {Case{"attack", KeyCode::Mouse0, false}, Case{"interact", KeyCode::E, true}}) {
        SCOPED_TRACE(c.how);
        press(KeyCode::E);
        settle();
        // Both records are cleared only after the pick-up, so that the grab sound and the motion
        // towards the hand do not count.
        played.clear();
        forward = 0;
        press(c.key);
        settle();
        EXPECT_EQ(played,
                  c.dropped ? std::vector<std::string>{"drop"} : std::vector<std::string>{});
        // A unit impulse gives a 1 kg body 1 m/s, so 0.5 separates a push from its absence with
        // room for losses.
        if (c.dropped)
            EXPECT_GT(forward, 0.5f) << "a push of the look direction on a 1 kg body";
        else
            EXPECT_LT(forward, 0.01f);
        EXPECT_EQ(item->transform()->position(), item->initialPosition);
        rt.runFor(0.5);
    }
}

TEST_F(Examine, AnItemWithoutARigidBodyOrColliderSwitchesItselfOff) {
    // Each pass leaves out one of the two: first the object has only a collider, then only a rigid
    // body.
    for (bool hasBody : {false, true}) {
        SCOPED_TRACE(hasBody ? "no collider" : "no rigid body");
        GameObject* go = GameObject::Create("Loose");
        if (hasBody)
            go->AddComponent<Rigidbody>();
        else
            go->AddComponent<BoxCollider>();
        // The capture starts before the component is added, since an active object may wake it at
        // once.
        LogCapture log;
        auto* loose = go->AddComponent<LookableItem>();
        rt.tick();
        EXPECT_FALSE(loose->enabled());
        EXPECT_TRUE(
            log.contains("Loose: LookableItem needs a Rigidbody and a Collider on its "
                         "object; it is switched off"));
        DestroyImmediate(go);
    }
}

}  // namespace
