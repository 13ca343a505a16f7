// Leaving a level without a story completion (death, exit to the menu, the end scene), the
// death scene's way back, the delayed reveals, and the camcorder's saved state kept or dropped.
#include <memory>

#include "camera/CineCamera.h"
#include "flow/FlowTest.h"
#include "flow/Reveals.h"
#include "flow/TheEND.h"
#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"

using namespace engine;
using namespace flowtest;

namespace {

// ---- death and exit ----

struct TeardownCase {
    // Used both to create the component and as the start of the message expected when its scene
    // cannot be loaded.
    const char* type;
    const char* fields;  // the component's level-data fields after its type
    double wait;         // [s] between the fade-out and the load
    const char* scene;
};

// Runs the same two tests for each way of leaving a level. The component sits on the inactive
// object "leaver", so a test chooses the moment it starts by activating it.
class LeaveLevel : public FlowTest, public ::testing::WithParamInterface<TeardownCase> {
protected:
    // A Ref turns false once its object is destroyed, so it can still be asked after the teardown,
    // when a raw pointer would dangle.
    Ref<GameObject> player, ui, leaver;

    // `build` is the list of scenes in the build. The next scene is always written, so leaving it
    // off the list is what makes its load fail.
    void level(const std::string& build) {
        const TeardownCase& c = GetParam();
        PlayerPrefs::SetInt("CON", 1);
        PlayerPrefs::SetInt("Level", 5);
        scene("Level", std::string(R"(
            {"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "player", "tag": "Player"},
            {"id": "ui", "tag": "NGUI"},
            {"id": "leaver", "active": false, "components": [{"type": ")") +
                           c.type + "\"" + c.fields + "}]}");
        scene(c.scene, R"({"id": "next"})");
        buildList(build);
        boot("Level");
        rt.tick();
        player = GameObject::Find("player");
        ui = GameObject::Find("ui");
        // Looked up with any() because the object is inactive, and GameObject::Find returns active
        // objects only.
        leaver = any("leaver");
        // Kept across loads, so only the teardown itself can remove them.
        DontDestroyOnLoad(player.get());
        DontDestroyOnLoad(ui.get());
    }
};

TEST_P(LeaveLevel, FadesOutWaitsThenRemovesThePlayerAndTheUIAndLoadsItsScene) {
    const TeardownCase& c = GetParam();
    level(std::string(R"(["Level", ")") + c.scene + R"("])");
    leaver->SetActive(true);
    // The component starts its fade in this frame: direction 1 is out, -1 is back in.
    rt.tick();
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);

    // Stops two frames short of the wait to show that the player and the UI are still there during
    // the fade; they go only with the load.
    rt.runFor(c.wait - 2 * kFrame);
    EXPECT_TRUE(player && ui);
    // Nearly all of the wait is over, so the change must follow within three frames. For the 2 s
    // row, that is 2 s after the fade began, give or take a few frames.
    const double took = secondsUntilSceneChange(1);
    EXPECT_EQ(active(), c.scene);
    EXPECT_LE(took, 3 * kFrame);
    EXPECT_FALSE(player);
    EXPECT_FALSE(ui);
    // Leaving a level is not progress.
    EXPECT_EQ(PlayerPrefs::GetInt("CON"), 1);
    // Still the 5 that level() stored, so the next continue leads to the same story point.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
}

TEST_P(LeaveLevel, ASceneMissingFromTheBuildKeepsTheLevelAsItWasAndFadesBackIn) {
    const TeardownCase& c = GetParam();
    LogCapture log;
    // The list holds only the current level, so the load is refused after the full wait.
    level(R"(["Level"])");
    leaver->SetActive(true);
    // One second more than the wait, so the attempt has surely been made before its results are
    // checked.
    EXPECT_LT(secondsUntilSceneChange(c.wait + 1), 0);
    EXPECT_TRUE(log.contains(std::string(c.type) + " on 'leaver': scene '" + c.scene +
                             "' could not be loaded; staying on 'Level'"))
        << ::testing::PrintToString(log.texts(LogLevel::Error));
    // Removal must depend on the load being possible: a player left in the level still needs their
    // body and their UI.
    EXPECT_TRUE(player && ui);
    EXPECT_EQ(FadeInOut::fadeDir, -1);
}

// The two rows find their targets differently: the death component is given no references and goes
// by tag, while the exit component gets both as fields.
INSTANTIATE_TEST_SUITE_P(Levels, LeaveLevel,
                         ::testing::Values(TeardownCase{"DeadLevel", "", 2, "Dead"},
                                           TeardownCase{"ExitLevel",
                                                        R"(, "Player": {"ref": "player"},
                                                     "NGUI": {"ref": "ui"})",
                                                        1, "LoadMainMenu"}),
                         [](const auto& info) { return std::string(info.param.type); });

// The component is active from the start, so its wait begins as the level boots. Without anything
// to remove it still loads "Dead", and warns once for each tag, the player's first.
TEST_F(FlowTest, DeathInALevelWithoutTaggedPlayerOrUISaysSoAndStillEndsTheLevel) {
    scene("Level", R"({"id": "death", "components": [{"type": "DeadLevel"}]})");
    scene("Dead", R"({"id": "caption"})");
    buildList(R"(["Level", "Dead"])");
    LogCapture log;
    boot("Level");
    EXPECT_GT(secondsUntilSceneChange(3), 0);
    EXPECT_EQ(active(), "Dead");
    EXPECT_EQ(log.texts(LogLevel::Warning),
              (Strings{"DeadLevel on 'death': no object tagged \"Player\" to remove",
                       "DeadLevel on 'death': no object tagged \"NGUI\" to remove"}));
}

// ---- the death scene ----

// How the player goes on from the death prompt: a touch or click on it, or (as the desktop
// prompt asks) a key.
struct GoOnCase {
    const char* name;
    KeyCode key;  // None: a touch on the prompt
};

// One test per way of going on; the name in each row becomes the end of the test's name.
class DeathScene : public FlowTest, public ::testing::WithParamInterface<GoOnCase> {};

// Follows a chain of three components: PauseDeadL shows the caption and the prompt after 2.6 s,
// ToucjDead on the prompt activates "back", and DeadLevelE there loads the named scene 2 s later.
TEST_P(DeathScene, RevealsThePromptAndThePlayerGoesBack) {
    scene("Dead", R"(
        {"id": "fader", "components": [{"type": "FadeInOut"}]},
        {"id": "caption", "active": false},
        {"id": "prompt", "active": false, "components": [{"type": "BoxCollider"},
            {"type": "ToucjDead", "LoadMenu": {"ref": "back"}}]},
        {"id": "back", "active": false, "components": [{"type": "DeadLevelE", "LoadLevel": "Level03"}]},
        {"id": "pause", "components": [{"type": "PauseDeadL",
            "Nadpis": {"ref": "caption"}, "Touch": {"ref": "prompt"}}]})");
    scene("Level03", R"({"id": "floor"})");
    buildList(R"(["Dead", "Level03"])");
    boot("Dead");
    rt.tick();
    GameObject* prompt = any("prompt");
    // The prompt is still inactive, so a key pressed too early must neither start the way back nor
    // be remembered for later.
    press(KeyCode::Space);
    EXPECT_FALSE(any("back")->activeSelf()) << "a key before the prompt shows";

    rt.runFor(2.6 + 2 * kFrame);
    // ASSERT rather than EXPECT, since the rest of the test uses the prompt and means nothing
    // without it.
    ASSERT_TRUE(any("caption")->activeSelf() && prompt->activeSelf());
    press(KeyCode::F11);  // the window's own key
    EXPECT_FALSE(any("back")->activeSelf());
    // A touch is given by calling the prompt's handler directly, so no pointer position or camera
    // is needed; the other rows go through the keyboard.
    if (GetParam().key == KeyCode::None)
        prompt->GetComponent<ToucjDead>()->OnPointerDown();
    else
        press(GetParam().key);
    EXPECT_TRUE(any("back")->activeSelf());
    const double took = secondsUntilSceneChange(3);
    EXPECT_EQ(active(), "Level03");
    // Counted from the press and not from the start of the scene: the 2 s begin when "back"
    // becomes active.
    EXPECT_GE(took, 2 - 2 * kFrame);
    EXPECT_LE(took, 2 + 3 * kFrame);
}

// The letter is there beside Space and Return to show that the prompt is not tied to those two
// keys.
INSTANTIATE_TEST_SUITE_P(Flow, DeathScene,
                         ::testing::Values(GoOnCase{"Touch", KeyCode::None},
                                           GoOnCase{"Space", KeyCode::Space},
                                           GoOnCase{"Return", KeyCode::Return},
                                           GoOnCase{"Letter", KeyCode::E}),
                         [](const auto& info) { return std::string(info.param.name); });

// `fields` holds the names of the component's references, and each name is also the id of the
// hidden object it points to.
struct RevealCase {
    const char* type;
    double wait;  // [s]
    Strings fields;
};

class DelayedReveals : public FlowTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(DelayedReveals, ShowEveryObjectOnceTheWaitIsOver) {
    const RevealCase& c = GetParam();
    std::string objects, refs;
    for (const std::string& f : c.fields) {
        // The objects come before the revealing one, so each ends with a comma; the references
        // follow the type, so each begins with one. "Batt" gives `{"id": "Batt", "active":
        // false},` and `, "Batt": {"ref": "Batt"}`.
        objects += R"({"id": ")" + f + R"(", "active": false},)";
        refs += R"(, ")" + f + R"(": {"ref": ")" + f + R"("})";
    }
    scene("Screen",
          objects + R"({"id": "reveal", "components": [{"type": ")" + c.type + "\"" + refs + "}]}");
    buildList(R"(["Screen"])");
    boot("Screen");
    rt.tick();

    // Checks two frames before the end of the wait and again three frames later, which is one
    // frame after it. For 2.6 s the objects must appear within that short gap.
    rt.runFor(c.wait - 2 * kFrame);
    for (const std::string& f : c.fields) EXPECT_FALSE(any(f)->activeSelf()) << f;
    rt.runFor(3 * kFrame);
    for (const std::string& f : c.fields) EXPECT_TRUE(any(f)->activeSelf()) << f;
}

INSTANTIATE_TEST_SUITE_P(Screens, DelayedReveals,
                         ::testing::Values(RevealCase{"PauseDeadL", 2.6, {"Nadpis", "Touch"}},
                                           RevealCase{"LL10Pause", 20, {"Touch"}},
                                           RevealCase{"ClearDataL1", 2, {"Batt"}}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(FlowTest, ExitButtonShowsTheExitConfirmation) {
    scene("Level", R"({"id": "confirm", "active": false},
                      {"id": "exit", "components": [{"type": "Ex", "Suda": {"ref": "confirm"}}]})");
    buildList(R"(["Level"])");
    boot("Level");
    // The button's method is reached by name, so the string has to match its spelling exactly.
    GameObject::Find("exit")->SendMessage("ExiteG");
    EXPECT_TRUE(any("confirm")->activeSelf());
}

// ---- the end scene ----

class EndScene : public FlowTest {
protected:
    // 4410 samples at 44100 per second make a mono clip of 0.1 s. The fixture keeps ownership;
    // TheEND is only handed the pointer.
    std::unique_ptr<AudioClip> sting = AudioClip::Create("sting", 4410, 1, 44100);
    SoundLog sounds;

    // `loadLevel` may name a scene that does not exist; "Dead2" is the only one written besides
    // the end scene. With `withVhs` false the camera has no filter to switch on.
    void end(const std::string& loadLevel, const std::string& build, bool withVhs = true) {
        scene("TheEND",
              R"(
            {"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"id": "cam", "components": [{"type": "Camera"})" +
                  std::string(withVhs ? R"(, {"type": "VHSEffect", "enabled": false})" : "") +
                  R"(]},
            {"id": "end", "components": [{"type": "TheEND", "LoadLevel": ")" +
                  loadLevel +
                  R"(", "Sound": {"ref": "Sound"},
                "PlayerCamera": {"ref": "cam", "component": "Camera"}}]})");
        scene("Dead2", R"({"id": "after"})");
        buildList(build);
        boot("TheEND");
        // The clip is made in memory and has no asset to name in the scene's JSON, so it is set
        // here, before the frame that follows.
        GameObject::Find("end")->GetComponent<TheEND>()->touchSound1 = sting.get();
        rt.tick();
    }
    static VHSEffect* vhs() { return GameObject::Find("cam")->GetComponent<VHSEffect>(); }
};

TEST_F(EndScene, StingAndTapeLookAtSixSecondsFadeAtEightLoadAtTen) {
    end("Dead2", R"(["TheEND", "Dead2"])");
    // Just short of six seconds, nothing has happened yet; the next three frames carry the test
    // past that mark, where the sound and the filter come together.
    rt.runFor(6 - 2 * kFrame);
    EXPECT_EQ(sounds.played, Strings{});
    EXPECT_FALSE(vhs()->enabled());
    rt.runFor(3 * kFrame);
    EXPECT_EQ(sounds.played, Strings{"sting@1.000000"});
    EXPECT_TRUE(vhs()->enabled());
    // The screen is still faded in, so the player sees the tape effect before the fade out begins
    // two seconds later.
    EXPECT_EQ(FadeInOut::fadeDir, -1);

    rt.runFor(2);
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    // Two seconds after the fade out began, which makes ten in all; the slack covers the frames
    // already run beyond each mark.
    const double took = secondsUntilSceneChange(3);
    EXPECT_EQ(active(), "Dead2");
    EXPECT_GE(took, 2 - 3 * kFrame);
    EXPECT_LE(took, 2 + 3 * kFrame);
}

// "Nowhere" is neither written nor listed. The missing filter must not stop the sequence: the
// sting still plays and the load is still tried.
TEST_F(EndScene, AMissingFilterIsReportedAndAnUnloadableSceneFadesBackIn) {
    LogCapture log;
    end("Nowhere", R"(["TheEND", "Dead2"])", false);
    // The load is tried at ten seconds, so eleven are needed to see it fail.
    EXPECT_LT(secondsUntilSceneChange(11), 0);
    EXPECT_EQ(sounds.played, Strings{"sting@1.000000"});
    EXPECT_TRUE(log.contains("TheEND on 'end': camera 'cam' has no VHSEffect to switch on"));
    EXPECT_TRUE(log.contains("scene 'Nowhere' could not be loaded; staying on 'TheEND'"));
    EXPECT_EQ(FadeInOut::fadeDir, -1);
}

// ---- the camcorder's saved state ----

// A camcorder whose level gives it one battery at 50 s and 7 s of recorded time.
constexpr const char* kCamcorder =
    R"({"id": "camcorder", "components": [{"type": "CineCamera",
        "batteryHolder": [{"Energy": 50}], "time": 7}]})";

// Each value differs from the camcorder's own in kCamcorder (3 against 1 battery, 120 against 50,
// 300 against 7), so a test can tell which of the two was used.
void storeCamcorderKeys() {
    PlayerPrefs::SetInt("BatteryCount", 3);
    PlayerPrefs::SetFloat("BatteryCharge", 120);
    PlayerPrefs::SetFloat("Time", 300);
}

class CamcorderState : public FlowTest, public ::testing::WithParamInterface<bool> {
protected:
    void level(const std::string& objects) {
        scene("Level", objects);
        buildList(R"(["Level"])");
        boot("Level");
        rt.tick();
    }
};

// Either order of the objects: the camcorder's class-wide instance is set in its own Awake,
// which may come after ClearData's.
TEST_P(CamcorderState, ClearDataDropsTheKeysBeforeTheCamcorderReadsThem) {
    // Stored before the level boots, as the camcorder reads these keys while it starts.
    storeCamcorderKeys();
    const std::string clear = R"({"id": "clear", "components": [{"type": "ClearData"}]})";
    // True puts ClearData ahead of the camcorder in the scene, false behind it.
    level(GetParam() ? clear + "," + kCamcorder : std::string(kCamcorder) + "," + clear);

    for (const char* key : {"BatteryCount", "BatteryCharge", "Time"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    const CineCamera* cam = GameObject::Find("camcorder")->GetComponent<CineCamera>();
    // The camcorder holds what its level gives it, which shows that it did not pick up the stored
    // values before they were dropped. The size is asserted first because front() needs an
    // element.
    ASSERT_EQ(cam->batteryHolder.size(), 1u);
    EXPECT_EQ(cam->batteryHolder.front().Energy, 50);
    EXPECT_EQ(cam->time, 7);
    // ClearData removes its own object once its work is done.
    EXPECT_EQ(GameObject::Find("clear"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Camcorder, CamcorderState, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ClearDataFirst" : "CamcorderFirst");
});

TEST_F(FlowTest, SaveDataWritesTheCamcordersBatteriesAndTime) {
    scene("Level",
          std::string(kCamcorder) +
              R"(, {"id": "save", "active": false, "components": [{"type": "SaveData"}]})");
    buildList(R"(["Level"])");
    boot("Level");
    rt.tick();
    // Changed from the level's 7 while SaveData is still inactive, so finding 31 below proves that
    // the running value is saved and not the one from the level.
    GameObject::Find("camcorder")->GetComponent<CineCamera>()->time = 31;
    any("save")->SetActive(true);
    rt.tick();
    EXPECT_EQ(PlayerPrefs::GetInt("BatteryCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("BatteryCharge"), 50);
    EXPECT_EQ(PlayerPrefs::GetFloat("Time"), 31);
    // any() also finds inactive objects, so null means that the object has been destroyed and not
    // just hidden.
    EXPECT_EQ(any("save"), nullptr);
}

class NoCamcorder : public FlowTest, public ::testing::WithParamInterface<const char*> {};

// With no camcorder in the level, ClearData must not drop the stored keys and SaveData must not
// overwrite them; both still remove their own object.
TEST_P(NoCamcorder, OnlyRemovesItself) {
    storeCamcorderKeys();
    scene("Level",
          std::string(R"({"id": "step", "components": [{"type": ")") + GetParam() + R"("}]})");
    buildList(R"(["Level"])");
    boot("Level");
    rt.runFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("BatteryCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("BatteryCharge"), 120);
    EXPECT_EQ(PlayerPrefs::GetFloat("Time"), 300);
    EXPECT_EQ(any("step"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Camcorder, NoCamcorder, ::testing::Values("ClearData", "SaveData"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
