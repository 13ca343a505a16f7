// Pick-ups and their triggers: what each pick-up shows and hides, the shared key counter, the
// hidden keys' timed step, the item triggers and the player trigger that reacts once.
#include <memory>
#include <string>
#include <vector>

#include "InteractionTest.h"
#include "interaction/HiddenKeys.h"
#include "interaction/KeyDoorCounter.h"
#include "interaction/KeyInfoL5.h"
#include "interaction/KeyPickups.h"
#include "interaction/PickupTriggers.h"
#include "interaction/TT.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/physics/Collider.h"

using namespace engine;
using interactiontest::InteractionTest;

namespace {

// Fixture for the pick-up tests. Fields are set by name through reflection, so one table can drive
// component types that share no common fields.
class Pickups : public InteractionTest {
protected:
    // Sets the object field `field` of `c` to a new object named after it.
    GameObject* wire(Component* c, const std::string& field, bool active) {
        // The named field must be a Ref<GameObject>, since the cast further down relies on it.
        const FieldInfo* f = nullptr;
        for (const FieldInfo* each : c->type().allFields())
            if (each->name == field) f = each;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null return below stops the work.
        EXPECT_NE(f, nullptr) << field;
        if (!f) return nullptr;
        GameObject* go = object(field, active);
        *static_cast<Ref<GameObject>*>(f->address(c)) = go;
        return go;
    }
};

TEST_F(Pickups, EachPickupShowsAndHidesItsObjects) {
    struct Case {
        const char* type;
        const char* op;
        std::vector<std::pair<const char*, bool>> after;  // each object starts the other way
    };
    // Types and operations are given as text because a registered name such as KeyLevel-3 is not a
    // valid C++ identifier.
    const Case cases[] = {
        {"KeyPicap",
         "Picap",
         {{"DoorON1", true},
          {"DoorON2", true},
          {"DoorOFF1", false},
          {"DoorOFF2", false},
          {"KeyGUIOFF", false},
          {"KeyGUION", true},
          {"TargetM1", true},
          {"Key", false}}},
        {"PicapKey",
         "Picap",
         {{"KeyOFF", false},
          {"KeyON", true},
          {"DoorClose", false},
          {"DoorOpen", true},
          {"KeyPicap", false}}},
        {"KasetaPicap",
         "Picap",
         {{"KasetaOFFNGUI", false},
          {"KasetaONNGUI", true},
          {"TVEcranON", true},
          {"TextVHS", true},
          {"VHS", false}}},
        {"KeyLevel-3", "Picap", {{"KeyOFF", true}, {"KeyGUI", true}}},
        {"KeyLevel02",
         "Key",
         {{"DoorClosed1", false},
          {"DoorClosed2", false},
          {"Monstr", true},
          {"DoorOpen", true},
          {"KeyOFF", false},
          {"KeyON", true},
          {"ObjectKey", false}}},
        {"KeyWinLevel01",
         "Picap",
         {{"Key", false},
          {"KeyNGUIOFF", false},
          {"KeyNGUION", true},
          {"QestKeyBOX", false},
          {"QestKeyBOX2", false},
          {"BoxWin", true}}},
        {"KeyPicapLL7", "Close", {{"FindKey", true}, {"Zametka", true}}},
        {"KeyPicapLL7", "openkey", {{"KeyON", false}}},
        {"FindKey", "openkey", {{"KeyON", false}, {"DoorOpenKay", false}, {"TartgetM", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.op);
        GameObject* holder = object("Holder");
        // The lookup result is dereferenced at once, so each type in the table has to be
        // registered.
        Component* pickup = holder->AddComponent(*Registry::find(c.type));
        std::vector<std::pair<GameObject*, bool>> objects;
        // For KeyPicap, Key is expected to end hidden and so is wired as shown. An operation that
        // does nothing therefore fails on each of its objects.
        for (auto [field, on] : c.after) objects.emplace_back(wire(pickup, field, !on), on);
        // Capturing begins after the wiring, so the count below covers just the operation; a row
        // passes only if it runs without a warning.
        LogCapture log;
        holder->SendMessage(c.op);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
        for (auto [go, on] : objects) EXPECT_EQ(go->activeSelf(), on) << go->name();
        // Rows reuse names such as Holder and KeyOFF, so the objects of one row are removed before
        // the next begins.
        for (auto [go, on] : objects) DestroyImmediate(go);
        DestroyImmediate(holder);
    }
}

TEST_F(Pickups, TwoKeysBringTheCounterToMinusOneAndTheKeyDoorStaysShut) {
    // The counter is static and outlives a test, so it is set here and put back to 1 at the end.
    // The two pick-ups take it from 1 to 0 to -1.
    KeyDoorCounter::mainCount = 1;  // what a key door sets as it starts
    auto* first = object("First")->AddComponent<KeyPicap>();
    auto* second = object("Second")->AddComponent<KeyPicap>();
    // Only the first key gets its delayed target; the second is left with no objects at all to
    // show that the count still changes.
    first->TargetM2 = object("Next", false);
    LogCapture log;  // the unset objects of the second key are only skipped
    first->gameObject()->SendMessage("Picap");
    EXPECT_EQ(KeyDoorCounter::mainCount, 0);
    EXPECT_TRUE(KeyDoorCounter::haveKey());
    // The two runs bracket the delay: the target is still hidden after 0.95 s and shown by 1.05 s,
    // a margin of several frames on each side.
    rt.runFor(0.95);
    EXPECT_FALSE(first->TargetM2->activeSelf());
    rt.runFor(0.1);
    EXPECT_TRUE(first->TargetM2->activeSelf()) << "a second after the pick-up";

    second->gameObject()->SendMessage("Picap");
    EXPECT_EQ(KeyDoorCounter::mainCount, -1);
    // The test is for equality with 0, not for 0 or less, so a second key takes away the state the
    // first one gave.
    EXPECT_FALSE(KeyDoorCounter::haveKey()) << "the door opens at exactly 0";
    KeyDoorCounter::mainCount = 1;
}

TEST_F(Pickups, AHiddenKeyIsFoundOnlyOnceItsPlaceIsOpenAndGoesWithItsSound) {
    auto* key = object("Hidden")->AddComponent<KeyPicapLL7>();
    GameObject* place = wire(key, "FindKey", false);
    wire(key, "Zametka", false);
    // From here on this local hides the fixture's object() helper, so further objects in this test
    // have to come from wire().
    GameObject* object = wire(key, "KeyP", true);
    key->SaundRoot = key->gameObject();
    key->gameObject()->AddComponent<AudioSource>()->playOnAwake = false;
    auto clip = AudioClip::Create("key", 2205, 1, 22050);
    key->openSound = clip.get();
    std::vector<std::string> played;
    int token =
        observe::soundStarted().add([&](const std::string&, const std::string& name, float volume) {
            played.push_back(name + "@" + std::to_string(volume).substr(0, 3));
        });

    // The dclosed flag is still at its initial value here, and that value makes Picap leave the
    // place hidden.
    key->Picap();  // closed: only stays closed
    EXPECT_FALSE(place->activeSelf());
    // Clearing the flag lets one Picap through, which shows the place and sets the flag again, so
    // another Picap would need it cleared once more.
    key->dclosed = false;
    key->Picap();
    EXPECT_TRUE(place->activeSelf());
    EXPECT_TRUE(key->dclosed);

    // The timed step is started by hand. Nothing has happened after 0.25 s, and by 0.35 s the
    // object is hidden and its sound has started, so both belong to the same step.
    key->StartCoroutine(key->KayPicap());
    rt.runFor(0.25);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(played.empty());
    rt.runFor(0.1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(played, std::vector<std::string>{"key@0.7"});
    // The listener refers to the local list, so it must be removed before the test returns.
    observe::soundStarted().remove(token);
}

TEST_F(Pickups, ItemTriggersReactToTheirOwnTag) {
    struct Case {
        const char* type;
        const char* tag;
        bool selfDestroy;
        int entries;
        bool reacts;
    };
    const Case cases[] = {
        {"TriggerKey", "Key", true, 1, true},   {"TriggerKey", "Lom", true, 1, false},
        {"TriggerKey", "Key", false, 2, true},  // stays and reacts each time
        {"TriggerFomka", "Lom", true, 1, true}, {"TriggerFomka", "Key", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " entered by " + c.tag);
        GameObject* volume = object("Volume");
        volume->AddComponent<BoxCollider>()->setIsTrigger(true);
        // The static cast holds because the types in the table are item triggers.
        auto* trigger = static_cast<ItemTrigger*>(volume->AddComponent(*Registry::find(c.type)));
        trigger->selfDestroy = c.selfDestroy;
        // This is the state the trigger gives to its listed objects, so a reaction turns the lamp
        // off.
        trigger->active = false;
        GameObject* lamp = object("Lamp");
        // The null entry stands for an unset slot in the level data: the trigger has to skip it
        // and still handle the lamp.
        trigger->objectsToSet = {lamp, nullptr};
        GameObject* crate = object("Crate");
        // Only TriggerKey has a list of objects to delete. For TriggerFomka the cast gives null
        // and the crate must survive.
        if (auto* key = dynamic_cast<TriggerKey*>(trigger)) key->objectsToDelete = {crate};
        GameObject* item = object("Item");
        item->setTag(c.tag);
        auto* itemCollider = item->AddComponent<BoxCollider>();

        for (int i = 0; i < c.entries; ++i) {
            // Lit again before each entry; otherwise the second entry of the staying trigger would
            // pass on the result of the first.
            lamp->SetActive(true);
            // The handler is called directly, so the test does not depend on where the colliders
            // stand.
            trigger->OnTriggerEnter(itemCollider);
            // Destroy takes effect later in the frame, so a tick is needed before the searches
            // below. In the two-entry case the crate is already gone when the second entry comes.
            rt.tick();
            EXPECT_EQ(lamp->activeSelf(), !c.reacts) << "entry " << i + 1;
        }
        bool isKey = std::string(c.type) == "TriggerKey";
        EXPECT_EQ(GameObject::Find("Crate") == nullptr, c.reacts && isKey);
        EXPECT_EQ(GameObject::Find("Volume") == nullptr, c.reacts && c.selfDestroy);
        // Whatever survived is removed, because the next case searches by the same names and would
        // find a leftover crate.
        for (const char* name : {"Volume", "Lamp", "Crate", "Item"})
            if (GameObject* go = GameObject::Find(name)) DestroyImmediate(go);
        rt.tick();
    }
}

TEST_F(Pickups, ThePlayerTriggerReactsOnlyOnce) {
    GameObject* volume = object("Volume");
    auto* tt = volume->AddComponent<TT>();
    tt->onl = object("On", false);
    tt->offl = object("Off");
    GameObject* player = object("Player");
    player->setTag("Player");
    auto* body = player->AddComponent<BoxCollider>();
    GameObject* other = object("Crate");
    // An untagged object goes first: it must not use up the single reaction meant for the player.
    tt->OnTriggerEnter(other->AddComponent<BoxCollider>());
    EXPECT_FALSE(tt->triggerEnter) << "only the player counts";

    tt->OnTriggerEnter(body);
    EXPECT_TRUE(tt->triggerEnter);
    EXPECT_TRUE(tt->onl->activeSelf());
    EXPECT_FALSE(tt->offl->activeSelf());
    EXPECT_FALSE(volume->activeSelf());

    // Both effects are undone by hand, so a second reaction would be visible; the flag that stays
    // set is what prevents it.
    tt->onl->SetActive(false);
    volume->SetActive(true);
    tt->OnTriggerEnter(body);
    EXPECT_FALSE(tt->onl->activeSelf()) << "the second time does nothing";
}

TEST_F(Pickups, TheLevelHintShowsForFiveSeconds) {
    GameObject* root = object("Root", false);
    auto* anim = root->AddComponent<Animation>();
    auto open = std::make_unique<AnimationClip>();
    open->name = "TextOpen";
    open->length = 0.5f;
    auto close = std::make_unique<AnimationClip>();
    close->name = "TextClose";
    close->length = 0.5f;
    root->SetActive(true);
    // The hint is created after the animated root is active, and its fields are filled before the
    // first tick, which is when it shows the text.
    auto* hint = object("Hint")->AddComponent<KeyInfoL5>();
    hint->TextLebel1 = object("Text", false);
    hint->TextAnimationRoot = root;
    hint->TextOpen = open.get();
    hint->TextClose = close.get();
    rt.tick();
    EXPECT_TRUE(hint->TextLebel1->activeSelf());
    EXPECT_EQ(anim->clip.get(), open.get());
    // With the first tick this makes about 4.92 s, and the next run brings it to about 5.07 s, so
    // the two checks lie on either side of five seconds.
    rt.runFor(4.9);
    EXPECT_TRUE(hint->TextLebel1->activeSelf());
    rt.runFor(0.15);
    EXPECT_FALSE(hint->TextLebel1->activeSelf());
    // The assigned clip tells which animation was used last: the opening one while the text shows,
    // the closing one after it.
    EXPECT_EQ(anim->clip.get(), close.get());
}

}  // namespace
