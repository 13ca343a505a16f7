// Scene changes: at the end of the frame, asynchronously, kept objects, failures.
#include "SceneTestSupport.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneManager.h"

using namespace engine;
using namespace scenetest;

namespace {

// A coroutine that suspends until op has finished, then records which scene is active at that
// moment. Both parameters are taken by value, so the suspended frame holds its own share of the
// operation and its own label even if the caller is gone.
Co noteWhenDone(std::shared_ptr<AsyncOperation> op, std::string label) {
    co_await waitFor(op);
    journal.push_back(label + ".resumed:" + SceneManager::GetActiveScene().name);
}

// Asks for `scene` from its Update, once.
class TSceneSwitch : public Behaviour {
public:
    // Level data fills this in. An empty name means there is nothing to ask for, and tests clear
    // it to keep the switch quiet while frames run.
    std::string scene;
    bool async = false;
    // Null until the asynchronous branch has run. It is left out of FIELDS because it is a result
    // for tests to read, not level data.
    std::shared_ptr<AsyncOperation> op;
    void Update() override {
        if (scene.empty()) return;
        journal.push_back("switch:" + SceneManager::GetActiveScene().name);
        // Emptying the name before the request makes it a one-time one: an asynchronous load
        // leaves this component updating in the meantime, and the next Update returns at the top.
        std::string next = std::exchange(scene, {});
        if (!async) {
            SceneManager::LoadScene(next);
            return;
        }
        op = SceneManager::LoadSceneAsync(next);
        // The sequence belongs to this component and so to the scene being replaced. The async
        // test relies on that and expects no "switch.resumed" entry.
        StartCoroutine(noteWhenDone(op, "switch"));
    }
    ENGINE_REFLECT(TSceneSwitch, FIELDS(scene, async))
};

// Builds scene JSON with one probe object whose id and label are both the given label. The extra
// text is pasted inside the objects array right after that object, so it has to start with a
// comma. With "b" and no extra the result is {"objects": [{"id": "b", "components": [{"type":
// "TProbe", "label": "b"}]}]}.
std::string probeScene(const std::string& label, const std::string& extra = "") {
    return R"({"objects": [{"id": ")" + label +
           R"(", "components": [{"type": "TProbe", "label": ")" + label + R"("}]})" + extra + "]}";
}

class SceneChanges : public SceneTest {
protected:
    SceneChanges() {
        // The position in this list is the build index: A is 0, B is 1, Async is 2 and Broken is
        // 3. Tests use these numbers directly, so a new scene belongs at the end.
        content.write("build.json", R"({"scenes": ["A", "B", "Async", "Broken"]})");
        content.write(
            "scenes/A.json",
            probeScene("a",
                       R"(, {"id": "s", "components": [{"type": "TSceneSwitch", "scene": "B"}]})"));
        content.write("scenes/B.json", probeScene("b"));
        content.write(
            "scenes/Async.json",
            probeScene(
                "a",
                R"(, {"id": "s", "components": [{"type": "TSceneSwitch", "scene": "B", "async": true}]})"));
        // The file exists, so the build list accepts it; the unknown component type only shows up
        // when the scene itself is loaded.
        content.write("scenes/Broken.json",
                      R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})");
        Strings errors;
        // Runs after the scene files are written, because a listed scene without a file is
        // reported as an error.
        EXPECT_TRUE(SceneManager::loadBuildList(content.dir(), errors));
        EXPECT_EQ(errors, Strings{});
        token_ = SceneManager::onSceneActivated.add(
            [this](const std::string& s) { activated.push_back(s); });
    }
    // The handler captures this fixture while the event is a static of SceneManager, so it must be
    // unhooked before the activated list goes away.
    ~SceneChanges() override { SceneManager::onSceneActivated.remove(token_); }

    // A kept object with a probe, created before any scene.
    TProbe* keeper() {
        GameObject* go = GameObject::Create("keeper");
        auto* p = go->AddComponent<TProbe>();
        p->label = "k";
        DontDestroyOnLoad(go);
        return p;
    }
    // Loads a first scene and discards its load-time journal entries, so that a test sees only
    // what follows. A failed ASSERT here leaves just this helper; the calling test carries on.
    void boot(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        take();
    }

    Strings activated;
    int token_ = 0;
};

TEST_F(SceneChanges, SyncLoadReplacesTheSceneAtTheEndOfTheFrame) {
    keeper();
    take();
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    // No Start entries yet: loading at once runs Awake, OnEnable and the loaded hook, while Start
    // waits for the next tick.
    EXPECT_EQ(take(), (Strings{"a.Awake", "a.OnEnable", "k.Loaded:A", "a.Loaded:A"}));
    rt.tick();
    // The old scene finishes its whole frame, including the request logged as "switch:A", before
    // any teardown. The new probe wakes in this same tick, but its Start falls in the next one.
    EXPECT_EQ(take(), (Strings{"k.Start", "a.Start", "k.Update", "a.Update", "switch:A",
                               // end of the frame
                               "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "k.Loaded:B",
                               "b.Loaded:B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    rt.tick();
    EXPECT_EQ(take(), (Strings{"b.Start", "k.Update", "b.Update"}));
    EXPECT_EQ(activated, (Strings{"A", "B"}));
}

TEST_F(SceneChanges, AsyncLoadCompletesInALaterFrameAndTheOldSceneNeverRunsAgain) {
    TProbe* k = keeper();
    boot("Async");
    rt.tick();  // the switch asks for B
    auto* sw = GameObject::Find("s")->GetComponent<TSceneSwitch>();
    // Copied out because the switch is destroyed along with its scene, and the operation is still
    // examined after that.
    std::shared_ptr<AsyncOperation> op = sw->op;
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Async");
    // The same wait as the switch started, but on an object that survives the change, so this one
    // is expected to resume.
    k->StartCoroutine(noteWhenDone(op, "k"));
    take();

    rt.tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    // Phase 3 swaps before any Start or Update; the old scene's waiting sequence is gone.
    EXPECT_EQ(take(), (Strings{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "k.Loaded:B",
                               "b.Loaded:B", "b.Start", "k.Update", "b.Update", "k.resumed:B"}));
    rt.tick();
    EXPECT_EQ(take(), (Strings{"k.Update", "b.Update"}));
}

TEST_F(SceneChanges, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    boot("A");
    // Otherwise the switch would load B by itself on the first tick and hide whether the held
    // operation waits.
    GameObject::Find("s")->GetComponent<TSceneSwitch>()->scene.clear();
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("B");
    // Set before the first tick, since an asynchronous load may otherwise complete in the very
    // next frame.
    op->allowSceneActivation = false;
    rt.runFrames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("b"), nullptr);  // built but invisible
    EXPECT_NE(GameObject::Find("a"), nullptr);
    Strings seen = take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "b.Awake"), 0);
    op->allowSceneActivation = true;
    rt.tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(SceneChanges, ASceneThatCannotBeLoadedKeepsTheCurrentOne) {
    boot("A");
    LogCapture log;
    SceneManager::LoadScene("Nope");
    // Checked without a tick: a name or index outside the build list is refused during the call
    // itself.
    EXPECT_TRUE(
        log.contains("Scene 'Nope' couldn't be loaded because it is not in the build list"));
    SceneManager::LoadScene(9);
    EXPECT_TRUE(log.contains(
        "Scene with build index 9 couldn't be loaded because it is not in the build list"));
    std::shared_ptr<AsyncOperation> unknown = SceneManager::LoadSceneAsync("Nope");
    // The caller still gets an operation object for an unknown scene, one that has already failed.
    EXPECT_TRUE(unknown->failed());

    // Broken is in the build list, so the request is accepted here and its faults are logged while
    // the frames below run.
    SceneManager::LoadScene("Broken");
    auto* sw = GameObject::Find("s")->GetComponent<TSceneSwitch>();
    sw->scene.clear();
    rt.runFrames(3);
    EXPECT_TRUE(log.contains(scenePath("Broken") +
                             ": object 'x', components[0]: unknown component type 'Nope'"));
    EXPECT_TRUE(
        log.contains("Scene 'Broken' couldn't be loaded because of the errors above; 'A' stays"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    EXPECT_NE(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    // Failure and completion are separate states, so code that polls only isDone() would wait
    // forever on a failed load.
    EXPECT_FALSE(unknown->isDone());
    Strings seen = take();
    // Three frames give three updates: the current scene does not skip a frame because of the
    // refused load.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a.Update"), 3);

    // Index 3 is Broken, so this operation fails while loading, unlike the unknown name above,
    // which failed at once.
    std::shared_ptr<AsyncOperation> broken = SceneManager::LoadSceneAsync(3);
    rt.runFrames(2);
    EXPECT_TRUE(broken->failed());
    EXPECT_FALSE(broken->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
}

TEST_F(SceneChanges, LoadsByBuildIndexAndReloadsTheActiveScene) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    // Before any scene is loaded, the active scene has index -1.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
    boot("A");
    GameObject::Find("s")->GetComponent<TSceneSwitch>()->scene.clear();
    SceneManager::LoadScene(1);
    rt.tick();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    take();
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(1);
    rt.tick();
    EXPECT_TRUE(op->isDone());
    // Reloading the active scene is a full replacement: the old b is disabled and destroyed before
    // a new b with the same id wakes.
    EXPECT_EQ(take(), (Strings{"b.OnDisable", "b.OnDestroy", "b.Awake", "b.OnEnable", "b.Loaded:B",
                               "b.Start", "b.Update"}));
    EXPECT_EQ(activated, (Strings{"A", "B", "B"}));
}

TEST(BuildList, FaultsNameTheFileAndTheScene) {
    ContentFolder content;
    content.write("scenes/A.json", R"({"objects": []})");
    struct Case {
        const char* text;
        Strings errors;  // after "DIR/build.json: "
        Strings list;
    };
    const std::string scenes = content.dir() + "/scenes/";
    // The order of the cases matters, because the list carries over from one to the next. The
    // first reports a missing file yet still adopts A and Levl1; the three malformed ones leave
    // that list untouched, and the last replaces it with A alone.
    const Case cases[] = {
        {R"({"scenes": ["A", "Levl1"]})",
         {"scene 'Levl1' has no file " + scenes + "Levl1.json"},
         {"A", "Levl1"}},
        {R"({"scenes": ["A", 3, "A"]})",
         {"scenes[1]: expected a scene name, got an integer",
          "scenes[2]: scene 'A' is listed twice"},
         {"A", "Levl1"}},
        {R"({"scenes": ["A"], "first": "A"})",
         {"unknown key 'first' (build.json holds \"scenes\")"},
         {"A", "Levl1"}},
        {R"(["A"])", {"expected {\"scenes\": [NAME, ...]}"}, {"A", "Levl1"}},
        {R"({"scenes": ["A"]})", {}, {"A"}},
    };
    for (const Case& c : cases) {
        content.write("build.json", c.text);
        Strings errors;
        // The result is true only when there are no errors, so the first case returns false
        // although its list was adopted.
        EXPECT_EQ(SceneManager::loadBuildList(content.dir(), errors), c.errors.empty()) << c.text;
        Strings expected;
        for (auto& e : c.errors) expected.push_back(content.dir() + "/build.json: " + e);
        EXPECT_EQ(errors, expected) << c.text;
        EXPECT_EQ(SceneManager::buildList(), c.list) << c.text;
    }
}

}  // namespace

// Fog and ambient light belong to the scene: each scene brings its own or the defaults, and a
// faulty block is an error of its file that keeps the current scene and its fog.
TEST_F(SceneChanges, RenderSettingsComeWithTheirSceneAndAFaultyBlockRefusesTheFile) {
    // Replaces the build list written by the fixture, which is why it is loaded again below before
    // any scene is requested.
    content.write("build.json", R"({"scenes": ["Foggy", "Plain", "BadFog"]})");
    content.write("scenes/Foggy.json", R"({"renderSettings": {"fog": true, "fogEndDistance": 40,
        "ambientLight": [0.1, 0.1, 0.3, 1]}, "objects": []})");
    content.write("scenes/Plain.json", R"({"objects": []})");
    content.write("scenes/BadFog.json", R"({"renderSettings": {"fogEndDistance": "far"},
        "objects": []})");
    Strings errors;
    ASSERT_TRUE(SceneManager::loadBuildList(content.dir(), errors));

    ASSERT_TRUE(SceneManager::LoadSceneNow("Foggy"));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 40);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight.b, 0.3f);

    LogCapture log;
    SceneManager::LoadScene("BadFog");
    // The faulty block is found when the queued load runs, not when it is requested, so a tick is
    // needed before the log is checked.
    rt.tick();
    EXPECT_TRUE(log.contains(scenePath("BadFog") + ": renderSettings: render settings: "
                                                   "\"fogEndDistance\" is unknown"))
        << testing::PrintToString(log.texts(LogLevel::Error));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Foggy");
    EXPECT_TRUE(RenderSettings::fog);

    ASSERT_TRUE(SceneManager::LoadSceneNow("Plain"));
    EXPECT_FALSE(RenderSettings::fog) << "the previous scene's fog does not carry over";
    // Plain has no renderSettings, so the distance returns to the default 300 instead of keeping
    // Foggy's 40.
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 300);
}
