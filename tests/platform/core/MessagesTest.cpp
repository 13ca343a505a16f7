// Operations by name: messages, level events, plain events, and Instantiate's copies.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {
// Target for the calls by name. Each operation leaves a trace in a field, and the fields cover a
// number, a string, an object reference and a component reference so that copying can be checked
// for each kind.
class Receiver : public Behaviour {
public:
    float health = 100;
    std::string last;
    Ref<GameObject> buddy;
    Ref<Receiver> other;
    static inline int created = 0;
    void Damage(float amount) { health -= amount; }
    void Hello() { last = "hello"; }
    void Name(std::string s) { last = s; }
    void Hit(float amount, Ref<GameObject> from) {
        health -= amount;
        buddy = from;
    }
    // Only names listed here can be found by string; the tests reach Damage, Hit and the others
    // through this list.
    ENGINE_REFLECT(Receiver, FIELDS(health, last, buddy, other, created),
                   OPS(Damage, Hello, Name, Hit))
};

class Fires : public Behaviour {
public:
    LevelEvent onDone;
    ENGINE_REFLECT(Fires, FIELDS(onDone))
};

// gtest builds a fresh fixture for each test, so every test starts with its own Runtime, which
// outlives the objects used in the body.
class Ops : public ::testing::Test {
protected:
    Runtime rt;
};
}  // namespace

TEST_F(Ops, SendMessageReachesEveryComponentWithTheOperation) {
    GameObject* go = GameObject::Create("player");
    auto* a = go->AddComponent<Receiver>();
    auto* b = go->AddComponent<Receiver>();
    go->SendMessage("Damage", 10.f);
    // Both components get both messages: 100 - 10 - 5 = 85.
    go->SendMessage("Damage", 5);  // numbers convert
    EXPECT_EQ(a->health, 85);
    EXPECT_EQ(b->health, 85);
}

TEST_F(Ops, AMessageCarriesSeveralArgumentsAndMissingOnesTakeTheirDefaults) {
    GameObject* go = GameObject::Create("creature");
    auto* r = go->AddComponent<Receiver>();
    GameObject* player = GameObject::Create("player");
    auto* gun = player->AddComponent<Receiver>();
    go->SendMessage("Hit", {15.f, gun});  // a component stands for its object
    EXPECT_EQ(r->health, 85);
    EXPECT_EQ(r->buddy.get(), player);
    // The object argument is missing and arrives as a null reference, which Hit then stores,
    // clearing the buddy set by the first call.
    go->SendMessage("Hit", 5);
    EXPECT_EQ(r->health, 80);
    EXPECT_EQ(r->buddy.get(), nullptr);
    go->SendMessage("Damage", {1.f, player});  // one too many: the extra is left out
    EXPECT_EQ(r->health, 79);
}

TEST_F(Ops, MissingReceiverIsAnErrorOnlyWhenRequired) {
    GameObject* go = GameObject::Create("crate");
    LogCapture log;
    go->SendMessage("Damage", 1.f);
    go->SendMessage("Damage", 1.f, SendMessageOptions::DontRequireReceiver);
    // Two sends found no receiver, but only the first one demanded it, so exactly one error is
    // expected.
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"SendMessage Damage has no receiver!"});
    auto* r = go->AddComponent<Receiver>();
    go->SetActive(false);  // an inactive object hears nothing
    go->SendMessage("Damage", 1.f, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(r->health, 100);
}

TEST_F(Ops, LevelEventCallsObjectComponentAndBuiltInOperations) {
    GameObject* door = GameObject::Create("door");
    auto* r = door->AddComponent<Receiver>();
    GameObject* lamp = GameObject::Create("lamp");
    LevelEvent e;
    // The target may be an object, whose components are searched for the name, or one particular
    // component. SetActive and enabled are built in and need no entry in a reflection list.
    e.listeners.push_back({door, "Name", {OpArg("open")}});
    e.listeners.push_back({r, "Damage", {OpArg(30)}});
    e.listeners.push_back({lamp, "SetActive", {OpArg(false)}});
    e.listeners.push_back({r, "enabled", {OpArg(false)}});
    int extra = 0;
    e.AddListener([&] { ++extra; });
    e.Invoke();
    EXPECT_EQ(r->last, "open");
    EXPECT_EQ(r->health, 70);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(extra, 1);
    Destroy(lamp);
    // The tick lets the destruction go through before the event is raised again with the lamp's
    // listener still in the list.
    rt.tick();
    LogCapture log;
    e.Invoke();  // a target that is gone is skipped quietly
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Ops, LevelEventHandsItsRaisedValueOnlyToListenersWithoutAnArgumentOfTheirOwn) {
    auto* r = GameObject::Create("victim")->AddComponent<Receiver>();
    LevelEvent e;
    e.listeners.push_back({r, "Damage", {}});            // takes the raised amount
    e.listeners.push_back({r, "Damage", {OpArg(1.f)}});  // keeps its own
    // The first listener takes the raised 10 and the second its own 1, so health falls from 100 to
    // 89. The later bare Invoke takes off 0 and 1, giving 88.
    e.Invoke(OpArg(10.f));
    EXPECT_EQ(r->health, 89);
    e.Invoke();  // nothing raised: the bare listener gets no argument, which Damage reads as 0
    EXPECT_EQ(r->health, 88);
}

TEST_F(Ops, PlainEventCallsTwiceWhenAddedTwiceAndRemovesOneAtATime) {
    struct Counter {
        int n = 0;
        void hit() { ++n; }
    } c;
    Event<> e;
    e.add(&c, &Counter::hit);
    e.add(&c, &Counter::hit);
    e.raise();
    EXPECT_EQ(c.n, 2);
    // One of the two identical entries stays, so the next raise adds one and n goes from 2 to 3.
    e.remove(&c, &Counter::hit);
    e.raise();
    EXPECT_EQ(c.n, 3);
    // A lambda cannot be matched by object and method as above, so add returns a token to remove
    // it with. It is gone before the next raise, and n stays at 3.
    int token = e.add([&] { c.n += 10; });
    e.remove(token);
    e.remove(&c, &Counter::hit);
    e.raise();
    EXPECT_EQ(c.n, 3);
}

TEST_F(Ops, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    GameObject* root = GameObject::Create("enemy");
    GameObject* eye = GameObject::Create("eye", root);
    GameObject* outside = GameObject::Create("target");
    auto* r = root->AddComponent<Receiver>();
    auto* eyeR = eye->AddComponent<Receiver>();
    r->health = 42;
    r->buddy = eye;         // inside the tree: remapped
    r->other = eyeR;        // a component inside: remapped
    eyeR->buddy = outside;  // outside: kept
    root->transform()->setPosition({1, 2, 3});

    // References that point inside the copied tree must follow to the new tree, otherwise the
    // clone would act on the original's eye. The given position replaces the root's (1, 2, 3).
    GameObject* copy = Instantiate(root, {5, 0, 0}, Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    auto* cr = copy->GetComponent<Receiver>();
    GameObject* copyEye = copy->transform()->Find("eye")->gameObject();
    EXPECT_EQ(copy->name(), "enemy(Clone)");
    EXPECT_EQ(cr->health, 42);
    EXPECT_EQ(cr->buddy.get(), copyEye);
    EXPECT_EQ(cr->other.get(), copyEye->GetComponent<Receiver>());
    EXPECT_EQ(copyEye->GetComponent<Receiver>()->buddy.get(), outside);
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
    // Awake has already happened when Instantiate returns, but Start has not.
    EXPECT_TRUE(cr->awoken());
    EXPECT_FALSE(cr->started());
}

TEST_F(Ops, RegistryKnowsFieldsOperationsAndClassWideValues) {
    const TypeInfo* t = Registry::find("Receiver");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->findField("health"), nullptr);
    // The created field is one value shared by the class, and the registry has to tell it apart
    // from per-object fields.
    EXPECT_TRUE(t->findField("created")->isStatic());
    // The parameter kinds follow from the C++ signatures, float for Damage and std::string for
    // Name.
    EXPECT_EQ(t->findOp("Damage")->params[0].kind, OpArg::Kind::Float);
    EXPECT_EQ(t->findOp("Name")->params[0].kind, OpArg::Kind::String);
    EXPECT_EQ(t->findOp("Missing"), nullptr);
    EXPECT_EQ(t->hooks, 0u);  // no Update: never dispatched per frame
}
