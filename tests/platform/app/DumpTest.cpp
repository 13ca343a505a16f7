// The --dump document: object order and paths, fields through the registry, references as
// paths, preferences and settings.
#include "platform/app/Dump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace {

class DumpProbe : public Behaviour {
public:
    // Registered under another name, "sharedCount". As a static it outlives each test, which is
    // why the fixture sets it back to 3.
    static inline int shared = 3;  // class-wide
    int count = 7;
    float ratio = 0.25f;
    std::string label = "probe";
    Ref<GameObject> target;
    // No test assigns it, so it shows how an empty reference is written: as null, with the key
    // kept.
    Ref<GameObject> unset;
    Ref<DumpProbe> peer;  // a component: written as its object's path
    // Given a template, not an object in the scene, so it is written as {"prefab": name} and not
    // as a path.
    Ref<GameObject> prefab;
    std::vector<Ref<GameObject>> list;
    ENGINE_REFLECT(DumpProbe, FIELDS(count, ratio, label, target, unset, peer, prefab, list),
                   FIELD_AS(shared, "sharedCount"))
};

// A registered subclass: inherited fields come first.
class DumpProbeChild : public DumpProbe {
public:
    bool extra = true;
    ENGINE_REFLECT(DumpProbeChild, BASE(DumpProbe), FIELDS(extra))
};

// Looks up a key and records a failure if it is missing. It then returns a static empty value, so
// nested calls such as member(member(...)) can go on without touching a null pointer. The result
// otherwise points into v, which must outlive it.
const Value& member(const Value& v, std::string_view key) {
    const Value* m = v.find(key);
    static const Value none;
    EXPECT_NE(m, nullptr) << "no member " << key << " in " << toJson(v);
    return m ? *m : none;
}

// Finds a dumped object by its full path, or gives null if there is none. The pointer refers into
// objects, so that value has to stay alive while it is used.
const Value* objectAt(const Value& objects, std::string_view path) {
    for (const Value& o : objects.items())
        if (o.find("path") && o.find("path")->asString() == path) return &o;
    return nullptr;
}

// Preferences, screen, application settings and the probe's static are shared by the process. They
// are reset on both sides of a test, so that neither earlier tests nor these leak values into a
// dump.
class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::close();
        Screen::reset();
        Application::reset();
        DumpProbe::shared = 3;
    }
    void TearDown() override {
        PlayerPrefs::close();
        Screen::reset();
        Application::reset();
    }
    Runtime rt;
};

TEST_F(DumpTest, ObjectsComeInTreeOrderWithPathsAndOwnActiveFlag) {
    GameObject* level = GameObject::Create("Level");
    level->transform()->setPosition({1, 0, 0});
    GameObject* door = GameObject::Create("Door", level);
    door->transform()->setLocalPosition({0, 2, 0});
    GameObject::Create("knob", door)->setTag("Handle");
    GameObject* player = GameObject::Create("Player");
    GameObject::Create("Late", level);  // created after Player, listed under Level
    level->SetActive(false);
    GameObject* kept = GameObject::Create("Music");
    // Objects kept across scene loads must still appear in the dump, here after those of the
    // scene.
    DontDestroyOnLoad(kept);
    (void)player;

    Value objects = dumpObjects();
    std::vector<std::string> paths;
    for (const Value& o : objects.items()) paths.push_back(member(o, "path").asString());
    EXPECT_EQ(paths, (std::vector<std::string>{"Level", "Level/Door", "Level/Door/knob",
                                               "Level/Late", "Player", "Music"}));

    const Value* knob = objectAt(objects, "Level/Door/knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(member(*knob, "name"), Value("knob"));
    EXPECT_EQ(member(*knob, "tag"), Value("Handle"));
    EXPECT_EQ(member(*knob, "active"), Value(true)) << "its own flag, not the hierarchy's";
    // World position: Level at (1, 0, 0) plus Door's local (0, 2, 0) gives (1, 2, 0), although
    // knob itself was never moved.
    EXPECT_EQ(toJson(member(*knob, "position")), "[1.0,2.0,0.0]");
    EXPECT_EQ(member(*objectAt(objects, "Level"), "active"), Value(false));

    const Value& comps = member(*knob, "components");
    ASSERT_EQ(comps.size(), 1u);
    // A Transform is listed without an "enabled" key and with no fields, since the position is
    // written on the object.
    EXPECT_EQ(toJson(comps[0]), R"({"type":"Transform","fields":{}})");
}

TEST_F(DumpTest, EveryRegisteredFieldIsWrittenWithReferencesAsPaths) {
    GameObject* hall = GameObject::Create("Hall");
    GameObject* lamp = GameObject::Create("Lamp", hall);
    GameObject* holder = GameObject::Create("Holder", hall);
    auto* probe = holder->AddComponent<DumpProbeChild>();
    auto* other = lamp->AddComponent<DumpProbe>();
    other->setEnabled(false);
    // The local variable owns the template, so the reference in probe->prefab stays valid until
    // the dump is taken.
    auto tmpl = GameObject::CreateTemplate("Bat");
    probe->count = 42;
    probe->label = "say \"hi\"";
    probe->target = lamp;
    probe->peer = other;
    probe->prefab = tmpl.get();
    probe->list = {Ref<GameObject>(hall), Ref<GameObject>()};
    DumpProbe::shared = 9;
    GameObject* doomed = GameObject::Create("Doomed");
    other->target = doomed;
    DestroyImmediate(doomed);  // the reference goes empty

    Value objects = dumpObjects();
    const Value& comps = member(*objectAt(objects, "Hall/Holder"), "components");
    ASSERT_EQ(comps.size(), 2u);
    // Entry 0 is the Transform, so the probe is entry 1. Fields come in the order they are
    // registered: those of the base, its static under its other name, then the subclass's own
    // "extra". A component reference gives its object's path, so "target" and "peer" read the
    // same.
    EXPECT_EQ(toJson(comps[1]),
              R"({"type":"DumpProbeChild","enabled":true,"fields":{"count":42,"ratio":0.25,)"
              R"("label":"say \"hi\"","target":"Hall/Lamp","unset":null,"peer":"Hall/Lamp",)"
              R"("prefab":{"prefab":"Bat"},"list":["Hall",null],"sharedCount":9,"extra":true}})");

    const Value& lampComps = member(*objectAt(objects, "Hall/Lamp"), "components");
    ASSERT_EQ(lampComps.size(), 2u);
    EXPECT_EQ(member(lampComps[1], "enabled"), Value(false));
    EXPECT_EQ(member(member(lampComps[1], "fields"), "target"), Value());
    EXPECT_EQ(member(member(lampComps[1], "fields"), "sharedCount"), Value(9))
        << "class-wide values show on every instance";
}

TEST_F(DumpTest, PrefsAreWrittenWithTheirTypes) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Ann");
    // Keys come out sorted, not in the order they were set, and the float 0.1f is written as 0.1
    // without the extra digits it would gain as a double.
    EXPECT_EQ(toJson(dumpPrefs()),
              R"({"level":{"int":3},"name":{"string":"Ann"},"volume":{"float":0.1}})");
}

TEST_F(DumpTest, SettingsHoldTheBuiltInOnesAndRegisteredProviders) {
    Screen::setDisplay(800, 600, 75);
    Screen::setFullScreen(true);
    Application::setTargetFrameRate(30);
    Time::timeScale = 0.5f;
    Input::setCursorVisible(false);
    Input::setLockState(CursorLockMode::Locked);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 5;
    RenderSettings::fogEndDistance = 55;
    AudioListener::volume = 0.25f;
    QualitySettings::SetQualityLevel(2);
    float custom = 40;
    registerDumpSetting("custom", [] { return Value(1); });
    // Captures a local variable by reference, so it must be unregistered before the test returns.
    registerDumpSetting("custom", [&] { return Value(custom); });  // replaces

    // Changed after registering: 41 in the result shows that the provider is called when the dump
    // is made, not when it is registered.
    custom = 41;
    Value s = dumpSettings();
    unregisterDumpSetting("custom");
    // Shared settings go back to normal before the first ASSERT, which could leave the test early
    // and pass them on to later ones. The values under test are already held in s.
    Time::timeScale = 1;
    Input::reset();
    RenderSettings::Reset();
    AudioListener::volume = 1;

    const Value* shadow = s.find("shadowDistance");
    ASSERT_TRUE(shadow && shadow->isNumber());
    // Only the value is blanked. The key stays, so the expected text below has to hold
    // "shadowDistance":null.
    s.set("shadowDistance", Value());  // its figure belongs to the quality table
    EXPECT_EQ(toJson(s),
              R"({"audioVolume":0.25,"cursorLocked":true,"cursorVisible":false,"custom":41.0,)"
              R"("fog":true,"fogEnd":55.0,"fogStart":5.0,"fullScreen":true,"qualityLevel":2,)"
              R"("refreshRate":75,"screenHeight":600,"screenWidth":800,"shadowDistance":null,)"
              R"("targetFrameRate":30,"timeScale":0.5})");
    // After unregistering, the key is gone altogether and not left behind as null.
    EXPECT_EQ(dumpSettings().find("custom"), nullptr);
}

TEST_F(DumpTest, WritesTheWholeDocumentToAFile) {
    GameObject::Create("Only");
    PlayerPrefs::SetInt("k", 1);
    rt.tick();
    rt.tick();
    engine::testing::TempDir temp("lowlight-dump");
    std::filesystem::path dir = temp.path();
    std::string path = (dir / "state.json").string();
    std::string error;
    ASSERT_TRUE(writeDump(path, "Hall", error)) << error;

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Value doc;
    JsonError jerr;
    // The file is parsed again so that the checks depend on its values and not on its layout. Only
    // the indentation is checked on the raw text.
    ASSERT_TRUE(parseJson(text.str(), doc, jerr)) << describe(jerr);
    EXPECT_EQ(member(doc, "scene"), Value("Hall"));
    EXPECT_EQ(member(doc, "frame"), Value(2));
    // Two frames but a single step of 1/60 s, because the first frame starts the clock at 0.
    EXPECT_NEAR(member(doc, "time").asNumber(), 1.0 / 60, 1e-6);
    EXPECT_EQ(member(member(member(doc, "prefs"), "k"), "int"), Value(1));
    EXPECT_TRUE(member(doc, "settings").isObject());
    ASSERT_EQ(member(doc, "objects").size(), 1u);
    EXPECT_NE(text.str().find("\n  \"scene\""), std::string::npos) << "indented";

    // The folder "missing" was never created, and writeDump must report that and not create it.
    EXPECT_FALSE(writeDump((dir / "missing" / "state.json").string(), "Hall", error));
    EXPECT_NE(error.find("cannot write the dump to"), std::string::npos) << error;
}

}  // namespace
