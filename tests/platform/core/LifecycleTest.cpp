// Lifecycle order, activation, deferred destruction and weak references.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {
// Shared by every Recorder and alive longer than a test, so the fixture empties it before each
// one.
std::vector<std::string> journal;

std::string nextLabel = "r";  // picked up at construction, so Awake already knows it

class Recorder : public Behaviour {
public:
    // Copied while the object is being built. On an active object AddComponent() returns only
    // after Awake and OnEnable have run, so a label set on the returned pointer would come too
    // late for both.
    std::string label = nextLabel;
    void note(const char* hook) { journal.push_back(label + "." + hook); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    ENGINE_REFLECT(Recorder, FIELDS(label))
};

// Creates another object from its Update, once.
class Spawner : public Behaviour {
public:
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        // Set before anything is created, so later frames add no second object.
        spawned = true;
        nextLabel = "s";
        GameObject::Create("spawned")->AddComponent<Recorder>();
    }
    ENGINE_REFLECT(Spawner)
};

class Holder : public Behaviour {
public:
    // Never assigned in these tests. Each Update passes the empty reference to hide(), which is
    // what the warning test at the end relies on.
    Ref<GameObject> DoorOFFpicap;
    void Update() override { hide(DoorOFFpicap); }
    ENGINE_REFLECT(Holder, FIELDS(DoorOFFpicap))
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Without an object it creates one named like the label, which lets tests find it by that
    // name. The label must be set before AddComponent(), since the recorder reads it while being
    // built.
    Recorder* make(const char* label, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(label);
        nextLabel = label;
        return go->AddComponent<Recorder>();
    }
    // Returns the entries so far and leaves the journal empty, so each check sees only the hooks
    // run since the previous take().
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    // A member, so each test gets a new one and the old one is gone first; a second Runtime beside
    // a living one aborts the program.
    Runtime rt;
};
using Strings = std::vector<std::string>;
}  // namespace

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
    make("a");
    EXPECT_EQ(take(), (Strings{"a.Awake", "a.OnEnable"}));
    rt.tick();
    EXPECT_EQ(take(), (Strings{"a.Start", "a.Update", "a.LateUpdate"}));
    rt.tick();
    EXPECT_EQ(take(), (Strings{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenActivatedAndStartsNextFrame) {
    GameObject* go = GameObject::Create("b");
    // Switched off before the component is added, or Awake would run during the add.
    go->SetActive(false);
    make("b", go);
    rt.tick();
    EXPECT_TRUE(take().empty());
    go->SetActive(true);
    EXPECT_EQ(take(), (Strings{"b.Awake", "b.OnEnable"}));
    rt.tick();
    EXPECT_EQ(take(), (Strings{"b.Start", "b.Update", "b.LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(take(), (Strings{"b.OnDisable"}));
    go->SetActive(true);  // Awake and Start only ever once
    EXPECT_EQ(take(), (Strings{"b.OnEnable"}));
}

TEST_F(Lifecycle, ActivationPropagatesToChildrenButKeepsOwnFlags) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    GameObject* off = GameObject::Create("off", parent);
    off->SetActive(false);
    make("c", child);
    make("off", off);
    // Drops the hooks of the setup, so the checks below see only what the parent's switch causes.
    take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // "off" has no entry here or below: its own flag is false, so switching the parent changes
    // nothing for it.
    EXPECT_EQ(take(), (Strings{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(take(), (Strings{"c.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    rt.tick();
    // The new object wakes inside the running frame, but its Start, Update and LateUpdate all wait
    // for the next one, even though LateUpdate had not yet run.
    EXPECT_EQ(take(), (Strings{"s.Awake", "s.OnEnable"}));
    rt.tick();
    EXPECT_EQ(take(), (Strings{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    Recorder* r = make("d");
    // Awake and OnEnable have already run, but Start has not. It stays due and runs in the first
    // frame after the component is enabled again.
    r->setEnabled(false);
    take();
    rt.tick();
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    rt.tick();
    EXPECT_EQ(take(), (Strings{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndEmptiesReferences) {
    Recorder* parentRec = make("p");
    GameObject* parent = parentRec->gameObject();
    Recorder* childRec = make("c", GameObject::Create("c", parent));
    Ref<GameObject> ref = parent;
    Ref<Recorder> childRef = childRec;
    rt.tick();
    take();
    // Only marks the object. Its hooks run and its references empty at the end of the next tick.
    Destroy(parent);
    EXPECT_TRUE(ref);  // the rest of the frame still sees it
    EXPECT_TRUE(journal.empty());
    rt.tick();
    Strings got = take();
    // It still updates this frame, then children go first at the end of the frame.
    EXPECT_EQ(got, (Strings{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                            "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("p"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    Recorder* r = make("late");
    Ref<Recorder> ref = r;
    Destroy(r->gameObject(), 0.5f);
    // The two steps stop at 0.4 and 0.6 seconds, well to either side of 0.5, so the result does
    // not hang on the length of a frame.
    rt.runFor(0.4);
    EXPECT_TRUE(ref);
    rt.runFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Recorder* r = make("x");
    GameObject* go = r->gameObject();
    Destroy(r);
    // Destroying a component waits for the end of the frame too.
    rt.tick();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("x"), nullptr);
}

TEST_F(Lifecycle, FindsByTypeSkipObjectsDestroyedAtOnceThisFrame) {
    Recorder* kept = make("kept");
    // No tick follows, so the search itself must leave out the destroyed object.
    DestroyImmediate(make("gone")->gameObject());
    EXPECT_EQ(FindObjectsOfType<Recorder>(), std::vector<Recorder*>{kept});
}

TEST_F(Lifecycle, FindsByNamePathAndTagSeeOnlyActiveObjects) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    b->setTag("Player");
    GameObject* c = GameObject::Create("C");
    c->setTag("Player");
    // A plain name matches at any depth, while a path must follow the hierarchy from parent to
    // child, so B/A finds nothing.
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("A/B"), b);
    EXPECT_EQ(GameObject::Find("/A/B"), b);
    EXPECT_EQ(GameObject::Find("B/A"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{b, c}));
    // Switching A off hides its child B as well, so the search by tag moves on to C.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), c);
    c->setTag("Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(Lifecycle, LookupsByTypeOnSelfChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    Recorder* onRoot = make("root", root);
    Recorder* onLeaf = make("leaf", leaf);
    // The search upwards starts at the object itself; "mid" has no recorder, so it goes on to the
    // root.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{onRoot, onLeaf}));
    leaf->SetActive(false);
    // Inactive children are passed over unless the argument asks for them.
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(Lifecycle, ReparentingKeepsWorldPose) {
    GameObject* a = GameObject::Create("a");
    a->transform()->setPosition({10, 0, 0});
    a->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    a->transform()->setLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform()->setPosition({10, 0, 5});
    // The child is 5 units away from a parent turned by 90 degrees and scaled by 2. To stay in
    // place it needs a local offset of 2.5 along the parent's x axis and a local scale of 0.5,
    // which gives a world scale of 2 * 0.5 = 1.
    b->transform()->SetParent(a->transform());
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-4);
    // The child follows its parent: moving that by -10 in x takes the child from (10, 0, 5) to (0,
    // 0, 5).
    a->transform()->setPosition({0, 0, 0});
    EXPECT_NEAR(b->transform()->position().z, 5, 1e-4);
    EXPECT_NEAR(b->transform()->position().x, 0, 1e-4);
    LogCapture log;
    a->transform()->SetParent(b->transform());  // a cycle is refused
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(Lifecycle, PosesThatAreNotNumbersAreRefused) {
    GameObject* go = GameObject::Create("crate");
    go->transform()->setPosition({1, 2, 3});
    LogCapture log;
    go->transform()->setPosition({NAN, 0, 0});
    // Infinity is refused just like NaN. Each refused call logs one error and leaves the earlier
    // pose in place.
    go->transform()->setLocalScale({1, INFINITY, 1});
    go->transform()->setRotation(Quaternion{NAN, 0, 0, 1});
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 3u);
    EXPECT_EQ(log.texts(LogLevel::Error).front(), "crate: refused a position that is not a number");
}

TEST_F(Lifecycle, KeptObjectsSurviveSceneUnload) {
    int scene = rt.activeSceneId();
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("child", kept);
    // Keeping an object keeps its children too, so the child is not marked separately.
    DontDestroyOnLoad(kept);
    Ref<GameObject> gone = GameObject::Create("gone");
    Ref<GameObject> childRef = keptChild;
    rt.unloadScene(scene);
    // No tick is needed: the objects are gone when unloadScene() returns.
    EXPECT_FALSE(gone);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(kept->keptAcrossLoads());
}

TEST_F(Lifecycle, UnsetReferenceWarnsOncePerComponentAndField) {
    GameObject::Create("Door")->AddComponent<Holder>();
    LogCapture log;
    // Three updates use the empty reference, but only the first may warn, or the log would fill up
    // every frame.
    rt.runFrames(3);
    EXPECT_EQ(log.texts(LogLevel::Warning), (Strings{"Door: Holder.DoorOFFpicap is not set"}));
}
