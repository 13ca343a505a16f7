// Gaze activation: the collider registry, what Activate does for each flag set, state and
// distance, and the look loop driving items as the view turns between them.
#include <string>
#include <vector>

#include "InteractionTest.h"
#include "interaction/InteractiveItem.h"
#include "interaction/Look.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace engine;
using interactiontest::InteractionTest;
using ACTIONS = InteractiveItem::ACTIONS;
using STATE = InteractiveItem::STATE;

namespace {

// Places small boxes around a view at the origin and checks how looking at them switches objects
// on and off. The first tests call the items directly, to cover the registry from collider to item
// and the rules of activation; the later ones turn the view and let its half-second loop find the
// item. That loop remembers the selected item, undoes it when the view moves on, and then tries
// the next. Items act within 1 m, so most boxes stand 0.8 m away.
constexpr ACTIONS kNoFlags{};

// Both helpers create their object inactive and switch it on last, because flags, collider and
// camera are read on waking.
class Gaze : public InteractionTest {
protected:
    // A 0.4 m box at `at` whose item wakes with these flags and keeps its object.
    InteractiveItem* item(const std::string& name, Vector3 at, ACTIONS flags) {
        GameObject* go = object(name, false);
        go->transform()->setPosition(at);
        go->AddComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        auto* i = go->AddComponent<InteractiveItem>();
        i->actionType = flags;
        i->selfDestroy = false;
        go->SetActive(true);
        return i;
    }
    // The player's view at the origin, looking along +z; it looks at once.
    Look* view() {
        GameObject* go = object("View", false);
        auto* look = go->AddComponent<Look>();
        // The view's own transform serves as the camera, so turning the object turns the line of
        // sight.
        look->m_camera = look->transform();
        go->SetActive(true);
        return look;
    }
    // 0 degrees looks along +z, 90 along +x and -90 along -x, which is how the tests choose where
    // to put their items.
    void turn(Look* look, float degrees) {
        look->transform()->setRotation(Quaternion::Euler(0, degrees, 0));
    }
};

TEST_F(Gaze, TheRegistryKeepsTheFirstItemOfACollider) {
    LogCapture log;
    InteractiveItem* first = item("First", {0, 0, 1}, ACTIONS::Enable);
    // The object is already active, so this item wakes on being added and finds the collider
    // taken.
    auto* second = first->gameObject()->AddComponent<InteractiveItem>();
    second->actionType = ACTIONS::Enable;
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"Same component [Collider] for First and First"});

    // An item elsewhere that names the first one's collider.
    GameObject* elsewhere = object("Borrower", false);
    auto* borrower = elsewhere->AddComponent<InteractiveItem>();
    // Set while the object is still off, so the item registers with the borrowed collider instead
    // of looking for its own.
    borrower->m_Collider = first->Collider();
    borrower->actionType = ACTIONS::Enable;
    log.clear();
    elsewhere->SetActive(true);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"Same component [Collider] for First and Borrower"});

    // Refused items leaving must not take the first one's entry with them.
    DestroyImmediate(second);
    DestroyImmediate(borrower->gameObject());
    EXPECT_EQ(Look::ItemOn(first->Collider()), first);
    // Only the item is destroyed next. Its object and collider stay, so an empty lookup shows that
    // the item removed its own entry.
    const Collider* collider = first->Collider();
    DestroyImmediate(first);
    EXPECT_EQ(Look::ItemOn(collider), nullptr);
}

TEST_F(Gaze, MisconfiguredItemsAreReportedAndKeepRunning) {
    struct Case {
        const char* what;
        bool collider;
        ACTIONS flags;
        std::vector<std::string> errors, warnings;
        // The flags after waking: the last row loses Lock, the other two keep theirs.
        ACTIONS kept;
    };
    const Case cases[] = {
        {"no collider",
         false,
         ACTIONS::Enable,
         {"Add component [Collider] at: Item"},
         {},
         ACTIONS::Enable},
        {"no activation flag",
         true,
         ACTIONS::EveryTime,
         {},
         {"Doesn't set activation flag(Enable|Create) on Item"},
         ACTIONS::EveryTime},
        {"EveryTime with Lock",
         true,
         ACTIONS::EveryTime | ACTIONS::Lock | ACTIONS::Create,
         {},
         {"Use EveryTime or Lock flag. Lock flag was removed."},
         ACTIONS::EveryTime | ACTIONS::Create},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = object("Item", false);  // so the item wakes with its flags set
        if (c.collider) go->AddComponent<BoxCollider>();
        auto* i = go->AddComponent<InteractiveItem>();
        i->actionType = c.flags;
        // Started just before the object is switched on, so it holds only the messages of the
        // item's waking.
        LogCapture log;
        go->SetActive(true);
        EXPECT_EQ(log.texts(LogLevel::Error), c.errors);
        EXPECT_EQ(log.texts(LogLevel::Warning), c.warnings);
        EXPECT_EQ(i->actionType, c.kept);
        // A missing flag does not keep an item out of the registry; only the row without a
        // collider has no entry.
        EXPECT_EQ(Look::ItemOn(i->Collider()), c.collider ? i : nullptr);
        DestroyImmediate(go);
    }
}

TEST_F(Gaze, ActivationByFlagsStateAndDistance) {
    // Fresh was never activated, Activated still is, and Left was activated and then looked away
    // from.
    enum class Before { Fresh, Activated, Left };
    struct Case {
        ACTIONS flags;
        Before before;
        float distance;  // [m] from the looking object; the item's reach is 1 m
        bool activates;
        bool enableOn, disableOn;  // afterwards
        int copies;                // active copies of the `enable` template
        STATE state;
    };
    // Together with the rows at exactly 1 m this shows that the limit itself still counts as
    // within reach.
    const float beyond = 1.0001f;
    const ACTIONS everyTime = ACTIONS::EveryTime | ACTIONS::Enable;
    // Create alone makes copies that stay off, since the template is off; with Enable the copy is
    // switched on and the template stays off. Without either flag the call succeeds but changes no
    // object. After leaving, an EveryTime item can act again, a one-shot stays in Transition and
    // refuses, and a locked one was never undone.
    const Case cases[] = {
        {ACTIONS::Enable, Before::Fresh, 1, true, true, false, 0, STATE::Activated},
        {ACTIONS::Enable, Before::Fresh, beyond, false, false, true, 0, STATE::None},
        {ACTIONS::Create, Before::Fresh, 1, true, false, false, 0, STATE::Activated},
        {ACTIONS::Create | ACTIONS::Enable, Before::Fresh, 1, true, false, false, 1,
         STATE::Activated},
        {kNoFlags, Before::Fresh, 1, true, false, true, 0, STATE::Activated},
        {everyTime, Before::Activated, 1, false, true, false, 0, STATE::Activated},
        {everyTime, Before::Left, 1, true, true, false, 0, STATE::Activated},
        {everyTime, Before::Left, beyond, false, false, true, 0, STATE::Deactivated},
        {ACTIONS::Enable, Before::Left, 1, false, false, true, 0, STATE::Transition},
        {ACTIONS::Lock | ACTIONS::Enable, Before::Left, 1, false, true, false, 0, STATE::Activated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << ", before " << int(c.before)
                                        << ", at " << c.distance << " m");
        GameObject* on = object("On", false);
        GameObject* off = object("Off");
        InteractiveItem* i = item("Item", {0, 0, 0}, c.flags);
        i->enable = {on, nullptr};  // empty slots are skipped
        i->disable = {off};
        if (c.before != Before::Fresh) {
            // The setup has to succeed, or the later state would be checked for the wrong reason.
            ASSERT_TRUE(i->Activate({0, 0, 1}));
        }
        if (c.before == Before::Left) i->Deactivate();
        rt.tick();  // a one-shot item's undoing waits 0 s: it is over by the next frame

        // The item is at the origin, so the z of the looking position is the distance itself.
        EXPECT_EQ(i->Activate({0, 0, c.distance}), c.activates);
        EXPECT_EQ(on->activeSelf(), c.enableOn);
        EXPECT_EQ(off->activeSelf(), c.disableOn);
        int copies = 0;
        // Counts copies that exist and are switched on; an inactive copy made by Create alone adds
        // 0.
        for (auto& copy : i->activated) copies += copy && copy->activeSelf();
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(i->State(), c.state);
        // Copies are objects of their own and would outlive the item. They go first, because the
        // list that names them belongs to the item.
        for (auto& copy : i->activated) DestroyImmediate(copy.get());
        for (GameObject* go : {on, off, i->gameObject()}) DestroyImmediate(go);
    }
}

TEST_F(Gaze, LookingAwayUndoesAtOnceAfterTheWaitOrNever) {
    struct Case {
        const char* what;
        ACTIONS flags;
        double undoneAfter;  // [s] after the view left; < 0 never
        bool reactsAgain;
    };
    const Case cases[] = {
        {"every time", ACTIONS::EveryTime | ACTIONS::Enable, 0, true},
        {"one-shot", ACTIONS::Enable, 3, false},
        {"lock", ACTIONS::Lock | ACTIONS::Enable, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* on = object("On", false);
        InteractiveItem* i = item("Item", {0, 0, 0.8f}, c.flags);
        i->enable = {on};
        // Set for all three rows, so the every-time row also shows that its undoing ignores the
        // wait.
        i->deactivateTime = 3;
        Look* look = view();  // looks at once
        EXPECT_TRUE(on->activeSelf());
        EXPECT_EQ(look->selectedItem.get(), i);

        turn(look, 90);
        rt.runFor(0.5);  // the next check
        EXPECT_EQ(look->selectedItem.get(), nullptr);
        double start = Time::time;
        // For the one-shot the object must still be on 2.9 s after the view left and off once 3 s
        // have passed.
        if (c.undoneAfter > 0) {
            rt.runFor(c.undoneAfter - 0.1);
            EXPECT_TRUE(on->activeSelf()) << "still on " << Time::time - start << " s on";
            rt.runFor(0.1);
        }
        rt.tick();
        EXPECT_EQ(on->activeSelf(), c.undoneAfter < 0);

        turn(look, 0);
        rt.runFor(0.5);
        // Looking back switches the every-time item on again, leaves the one-shot off, and finds
        // the locked one still on.
        EXPECT_EQ(on->activeSelf(), c.reactsAgain || c.undoneAfter < 0);
        for (GameObject* go : {on, i->gameObject(), look->gameObject()}) DestroyImmediate(go);
    }
}

TEST_F(Gaze, FromOneItemToAnotherWithinOneCheckTheFirstIsUndoneFirst) {
    // Both switch the same lamp: the order decides whether it ends on.
    GameObject* lamp = object("Lamp", false);
    InteractiveItem* a = item("A", {0, 0, 0.8f}, ACTIONS::EveryTime | ACTIONS::Enable);
    InteractiveItem* b = item("B", {0.8f, 0, 0}, ACTIONS::EveryTime | ACTIONS::Enable);
    // If B were activated before A was undone, A's undoing would switch off the lamp that B had
    // just lit.
    a->enable = b->enable = {lamp};
    Look* look = view();
    ASSERT_EQ(look->selectedItem.get(), a);
    turn(look, 90);
    rt.runFor(0.5);
    EXPECT_EQ(a->State(), STATE::Deactivated);
    EXPECT_EQ(b->State(), STATE::Activated);
    EXPECT_EQ(look->selectedItem.get(), b);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(Gaze, AnItemTooFarAwayLeavesTheViewWithItsPreviousItem) {
    InteractiveItem* near = item("Near", {0, 0, 0.8f}, ACTIONS::Lock | ACTIONS::Enable);
    // At 3 m it is in the line of sight but beyond its 1 m reach, so its activation is refused and
    // the view keeps the item it had.
    InteractiveItem* far = item("Far", {3, 0, 0}, ACTIONS::EveryTime | ACTIONS::Enable);
    Look* look = view();
    turn(look, 90);
    rt.runFor(0.5);
    EXPECT_EQ(far->State(), STATE::None);
    EXPECT_EQ(look->selectedItem.get(), near);
}

TEST_F(Gaze, ASelfDestroyingItemIsGoneAfterItsFirstActivationAndForgotten) {
    GameObject* on = object("On", false);
    InteractiveItem* i = item("Item", {0, 0, 0.8f}, ACTIONS::EveryTime | ACTIONS::Enable);
    i->selfDestroy = true;
    i->enable = {on};
    // Taken now, because the item can no longer be asked for its collider once it is gone.
    const Collider* collider = i->Collider();
    Look* look = view();
    // The activation happened when the view was switched on; this frame lets the item's removal
    // take effect.
    rt.tick();
    EXPECT_EQ(GameObject::Find("Item"), nullptr);
    EXPECT_EQ(Look::ItemOn(collider), nullptr);
    // Turning away would normally undo an EveryTime item, so the check at 0.5 s has to cope with a
    // selected item that no longer exists.
    turn(look, 90);
    rt.runFor(0.5);
    EXPECT_TRUE(on->activeSelf()) << "nothing is undone for an item that is gone";
}

TEST_F(Gaze, TheLoopRunsOnceAndItsChecksFollowGameTime) {
    InteractiveItem* a = item("A", {0.8f, 0, 0}, ACTIONS::EveryTime | ACTIONS::Enable);
    InteractiveItem* b = item("B", {-0.8f, 0, 0}, ACTIONS::EveryTime | ACTIONS::Enable);
    Look* look = view();  // checks at 0, 0.5, 1...
    rt.runFor(0.25);
    look->setEnabled(false);
    look->setEnabled(true);  // a second loop here would check at 0.75
    // Now at 0.55 s, just past the check at 0.5, so the turn is first seen at 1.0.
    rt.runFor(0.3);
    turn(look, 90);
    // At 0.9 s a second loop would already have found A at 0.75. The next 0.15 s pass 1.0, where
    // the one real loop finds it.
    rt.runFor(0.35);
    EXPECT_EQ(a->State(), STATE::None);
    rt.runFor(0.15);
    EXPECT_EQ(a->State(), STATE::Activated);

    // Switching the view's object off ends the loop; on again, it looks at once.
    turn(look, -90);
    // No frame runs between these calls and the checks, so B's activation comes from switching on
    // itself, and the remembered A is undone first.
    look->gameObject()->SetActive(false);
    look->gameObject()->SetActive(true);
    EXPECT_EQ(b->State(), STATE::Activated);
    EXPECT_EQ(a->State(), STATE::Deactivated);

    // At half speed the checks are a second of real time apart.
    Time::timeScale = 0.5f;
    turn(look, 90);
    // 0.9 s at half speed is 0.45 s of game time, short of the next check; 0.15 s more makes 0.525
    // and passes it.
    rt.runFor(0.9);
    EXPECT_EQ(a->State(), STATE::Deactivated);
    rt.runFor(0.15);
    EXPECT_EQ(a->State(), STATE::Activated);
    // The scale is static, so leaving it at half would slow the tests that run afterwards.
    Time::timeScale = 1;
}

}  // namespace
