// The rest of the front of the game: the splash and first run, the fade-out buttons, the
// options switch, quit, the opening counter and the show-then-remove trigger.
#include <memory>

#include "flow/EventTrig.h"
#include "flow/ExitGame.h"
#include "flow/FlowTest.h"
#include "flow/GameManager.h"
#include "flow/Options.h"
#include "flow/SceneButton.h"
#include "platform/app/RateGamePrompt.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"

using namespace engine;
using namespace flowtest;

namespace {

// ---- the fade-out buttons ----

struct ButtonCase {
    const char* type;
    // Decides whether the scene text gives the button a "Sound" reference and whether a touch is
    // expected to be heard.
    bool playsSound;
    const char* scene;
};

// Runs the same two tests on each button type: one with the target scene in the build and one
// without it.
class FadeOutButton : public FlowTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    std::unique_ptr<AudioClip> touch = AudioClip::Create("touch", 4410, 1, 44100);
    // Listens from construction to destruction, so sounds started during the boot would be
    // recorded too.
    SoundLog sounds;

    // Looks the button up by its base class, so one helper serves all the button types in the
    // table.
    SceneButton* button() { return GameObject::Find("button")->GetComponent<SceneButton>(); }
    // The caller passes the build list as JSON, which lets a test leave the target scene out.
    void menu(const std::string& build) {
        const ButtonCase& c = GetParam();
        scene("Menu", std::string(R"(
            {"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"id": "button", "components": [{"type": ")") +
                          c.type +
                          (c.playsSound ? R"(", "Sound": {"ref": "Sound"}}]})" : R"("}]})"));
        // The scene file is written in both tests, so in the failing one the missing list entry is
        // the only cause.
        scene(c.scene, R"({"id": "next"})");
        buildList(build);
        boot("Menu");
        rt.tick();
        // The cast gives null for buttons that are not a ContinueTouch, and those are left without
        // a clip.
        if (auto* withSound = dynamic_cast<ContinueTouch*>(button()))
            withSound->touchSound = touch.get();
    }
};

TEST_P(FadeOutButton, FadesOutAndLoadsItsSceneAfterOneSecond) {
    const ButtonCase& c = GetParam();
    menu(std::string(R"(["Menu", ")") + c.scene + R"("])");
    button()->OnPointerDown();
    button()->OnPointerDown();  // ignored: one touch, one scene change

    // A silent button must leave the log empty, so the expected list depends on the row.
    EXPECT_EQ(sounds.played, c.playsSound ? Strings{"touch@1.000000"} : Strings{});
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    const double took = secondsUntilSceneChange(3);
    EXPECT_EQ(active(), c.scene);
    // The change has to come between 1 and 1.05 s after the touch, which leaves three frames for
    // the load to complete.
    EXPECT_GE(took, 1);
    EXPECT_LE(took, 1 + 3 * kFrame);
}

TEST_P(FadeOutButton, AfterASceneThatCannotBeLoadedFadesInAndWorksAgain) {
    const ButtonCase& c = GetParam();
    LogCapture log;
    menu(R"(["Menu"])");
    button()->OnPointerDown();
    // Two seconds outlast the one-second wait, so the load has been tried and refused by the time
    // this returns.
    EXPECT_LT(secondsUntilSceneChange(2), 0);
    EXPECT_TRUE(log.contains(std::string("scene '") + c.scene +
                             "' could not be loaded; staying on 'Menu'"));
    EXPECT_EQ(FadeInOut::fadeDir, -1);

    button()->OnPointerDown();
    // The direction had gone back to -1, so 1 here can only come from the new touch being
    // accepted.
    EXPECT_EQ(FadeInOut::fadeDir, 1);
}

INSTANTIATE_TEST_SUITE_P(Menu, FadeOutButton,
                         ::testing::Values(ButtonCase{"ContinueTouch", true, "Continue"},
                                           ButtonCase{"ContinueYes", false, "IntroSinema"},
                                           ButtonCase{"ContinueNot", false, "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.type); });

// ---- options ----

class OptionsSwitch : public FlowTest {
protected:
    std::unique_ptr<AudioClip> touch = AudioClip::Create("touch", 4410, 1, 44100);
    SoundLog sounds;
    Ref<GameObject> main, options;

    // Two views mirror each other: each button names its own view as CAM1 and the other as CAM2.
    // Only the button in the main view has a "Sound", and the options view starts hidden.
    OptionsSwitch() {
        scene("MainMenu", R"(
            {"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"id": "main", "children": [{"id": "go", "components": [{"type": "BoxCollider"},
                {"type": "Options", "CAM1": {"ref": "main"}, "CAM2": {"ref": "options"},
                 "Buttn": {"ref": "main/go"}, "Sound": {"ref": "Sound"}}]}]},
            {"id": "options", "active": false, "children": [{"id": "back", "components": [
                {"type": "BoxCollider"},
                {"type": "Options", "CAM1": {"ref": "options"}, "CAM2": {"ref": "main"},
                 "Buttn": {"ref": "options/back"}}]}]})");
        buildList(R"(["MainMenu"])");
        boot("MainMenu");
        main = GameObject::Find("main");
        options = any("options");
        rt.tick();
    }
    // The Options on the button of the view shown now.
    Options* button() const {
        // Relies on exactly one view being shown, so it has to be called again after each switch.
        GameObject* view = main->activeSelf() ? main.get() : options.get();
        return view->GetComponentInChildren<Options>();
    }
    static bool colliderOn(const Options* o) { return o->GetComponent<BoxCollider>()->enabled(); }
};

// Follows one switch step by step: the touch, the last frames before the one-second mark, and the
// frames just after it.
TEST_F(OptionsSwitch, ShowsTheOtherViewBehindTheFadeAndLeavesTheButtonTouchable) {
    Options* go = button();
    go->touchSound = touch.get();
    go->OnPointerDown();
    go->OnPointerDown();  // ignored during the switch
    EXPECT_EQ(sounds.played, Strings{"touch@1.000000"});
    // The collider goes off with the first touch and stays off for the length of the switch.
    EXPECT_FALSE(colliderOn(go));
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);

    // Stops two frames short of the second, where neither view may have changed yet; the next
    // three frames carry the time past it.
    rt.runFor(1 - 2 * kFrame);
    EXPECT_FALSE(options->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    rt.runFor(3 * kFrame);
    EXPECT_TRUE(options->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    // Only the direction turns round; the fade back in keeps the speed the touch set, not the 0.3
    // the run started with.
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    // This button is now in the hidden view, but its collider must be on again or it would be dead
    // when that view comes back.
    EXPECT_TRUE(colliderOn(go));
}

// A guard or collider that was not reset would pass one round trip and stop the second, hence two
// rounds.
TEST_F(OptionsSwitch, GoesBackAndForthMoreThanOnce) {
    for (int round = 0; round < 2; ++round) {
        button()->OnPointerDown();
        rt.runFor(1 + 2 * kFrame);
        ASSERT_TRUE(options->activeSelf()) << "round " << round;
        button()->OnPointerDown();
        rt.runFor(1 + 2 * kFrame);
        ASSERT_TRUE(main->activeSelf()) << "round " << round;
        EXPECT_FALSE(options->activeSelf());
    }
}

// Quitting only sets a flag here, so the test process goes on; the fixture's destructor clears it
// for the tests that follow.
TEST_F(FlowTest, ExitGameAsksThePlatformToQuit) {
    auto* quit = GameObject::Create("quit")->AddComponent<ExitGame>();
    EXPECT_FALSE(Application::quitRequested());
    quit->OnPointerDown();
    EXPECT_TRUE(Application::quitRequested());
}

// ---- splash and first run ----

class Splash : public FlowTest, public ::testing::WithParamInterface<int> {
protected:
    // Taken after the boot, while the choice is still inactive, and used later to see the two
    // objects swap.
    Ref<GameObject> developer, language;

    // The "LengSett" preference has to be set before this call, because the boot scene is loaded
    // here and decides by it.
    void bootScreen(const std::string& build) {
        scene("Boot", R"(
            {"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "splash"}, {"id": "choice", "active": false},
            {"id": "boot", "components": [{"type": "StartLoad",
                "Developer": {"ref": "splash"}, "LenGUE": {"ref": "choice"}}]})");
        scene("st", R"({"id": "settings"})");
        buildList(build);
        boot("Boot");
        developer = GameObject::Find("splash");
        language = any("choice");
    }
};

// With "LengSett" at 1 the language step is skipped and the settings scene is requested in the
// same moment the fade begins.
TEST_P(Splash, LaterRunsGoToTheSettingsSceneAfterSixSecondsAsTheFadeStarts) {
    PlayerPrefs::SetInt("LengSett", 1);
    bootScreen(R"(["Boot", "st"])");
    // The limit of 8 s leaves two seconds beyond the six-second splash, so a late change fails on
    // the upper bound with its actual time.
    const double took = secondsUntilSceneChange(8);
    EXPECT_EQ(active(), "st");
    EXPECT_GE(took, 6);
    EXPECT_LE(took, 6 + 3 * kFrame);  // the load does not wait for the fade
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
}

TEST_P(Splash, FirstRunShowsTheLanguageChoiceOneSecondIntoTheFade) {
    // A negative parameter leaves the key unset; 0 and 2 are stored and must behave the same, as
    // neither is 1.
    if (GetParam() >= 0) PlayerPrefs::SetInt("LengSett", GetParam());
    bootScreen(R"(["Boot", "st"])");

    // Just past six seconds the fade out has begun, but the splash must still be up, since the
    // swap waits until the screen is dark.
    rt.runFor(6 + 2 * kFrame);
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_TRUE(developer->activeSelf());
    EXPECT_FALSE(language->activeSelf());
    // At speed 0.5 a full fade takes one second, so by now the swap is done and the direction has
    // turned back.
    rt.runFor(1);
    EXPECT_FALSE(developer->activeSelf());
    EXPECT_TRUE(language->activeSelf());
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    EXPECT_LT(secondsUntilSceneChange(5), 0);  // the language buttons move on, not the splash
}

// -1: the key is missing (a fresh install).
INSTANTIATE_TEST_SUITE_P(Boot, Splash, ::testing::Values(-1, 0, 2), [](const auto& info) {
    return info.param < 0 ? std::string("Missing") : "LengSett" + std::to_string(info.param);
});

// Can be a plain TEST_F on this parameterized fixture because neither it nor bootScreen calls
// GetParam.
TEST_F(Splash, ASettingsSceneMissingFromTheBuildLeavesTheSplashFadedIn) {
    PlayerPrefs::SetInt("LengSett", 1);
    LogCapture log;
    bootScreen(R"(["Boot"])");
    // The load is tried after six seconds, so 8 s include the refusal.
    EXPECT_LT(secondsUntilSceneChange(8), 0);
    EXPECT_TRUE(
        log.contains("StartLoad on 'boot': scene 'st' could not be loaded; staying on 'Boot'"));
    EXPECT_EQ(FadeInOut::fadeDir, -1);
}

// ---- the opening counter ----

struct OpeningCase {
    // The counter before the boot; with no key the first opening must be stored as 1.
    int stored;  // -1: no key yet
    int after;
    bool asks;  // the prompt asks at its openings 5, 15 and 30
};

class OpeningCounter : public FlowTest, public ::testing::WithParamInterface<OpeningCase> {};

// Shows that the prompt gets the raised number: with 4 stored it has to ask, because this opening
// is the fifth.
TEST_P(OpeningCounter, StoresOneMoreOpeningAndHandsItToThePrompt) {
    const OpeningCase& c = GetParam();
    if (c.stored >= 0) PlayerPrefs::SetInt("gameOpenCounter", c.stored);
    scene("Boot", R"({"id": "prompt", "components": [{"type": "RateGamePrompt"}]},
                     {"id": "manager", "components": [{"type": "GameManager",
                         "rateGame": {"ref": "prompt", "component": "RateGamePrompt"}}]})");
    buildList(R"(["Boot"])");
    boot("Boot");
    rt.tick();
    EXPECT_EQ(PlayerPrefs::GetInt("gameOpenCounter"), c.after);
    EXPECT_EQ(GameObject::Find("prompt")->GetComponent<RateGamePrompt>()->asking(), c.asks);
}

// 4 and 5 sit on both sides of an asking point: 4 becomes 5 and asks, while 5 becomes 6 and stays
// quiet.
INSTANTIATE_TEST_SUITE_P(Boot, OpeningCounter,
                         ::testing::Values(OpeningCase{-1, 1, false}, OpeningCase{4, 5, true},
                                           OpeningCase{5, 6, false}));

// The missing reference is only a warning; the count still goes from 2 to 3.
TEST_F(FlowTest, OpeningsAreCountedEvenWithoutAPrompt) {
    PlayerPrefs::SetInt("gameOpenCounter", 2);
    LogCapture log;
    scene("Boot", R"({"id": "manager", "components": [{"type": "GameManager"}]})");
    buildList(R"(["Boot"])");
    boot("Boot");
    rt.tick();
    EXPECT_EQ(PlayerPrefs::GetInt("gameOpenCounter"), 3);
    EXPECT_TRUE(log.contains("GameManager.rateGame is not set"))
        << ::testing::PrintToString(log.texts(LogLevel::Warning));
}

// ---- the show-then-remove trigger ----

struct TriggerCase {
    const char* name;
    const char* entering;  // the name of the object that enters and leaves
    // Despite the name, true turns the whole effect off in this table: nothing is shown and
    // nothing is removed.
    bool destroyYesNo;
    // False leaves "NachObject" out of the scene text, although the reveal object itself still
    // exists.
    bool nachSet;
    bool shown;    // NachObject is shown on entry
    bool removed;  // both objects are gone TimeDestroy after the exit
};

class ShowThenRemove : public FlowTest, public ::testing::WithParamInterface<TriggerCase> {
protected:
    // These handles turn false once their object is destroyed, which is how the test sees the
    // removal.
    Ref<GameObject> reveal, player, visitor;
    EventTrig* trig = nullptr;

    // GetParam may be used in the constructor because GoogleTest sets the parameter before it
    // creates the fixture.
    ShowThenRemove() {
        const TriggerCase& c = GetParam();
        // Anything not named "Player" needs an extra object with its own collider; otherwise the
        // visitor is the player itself.
        const bool stranger = std::string(c.entering) != "Player";
        const std::string visitorJson = stranger
                                            ? std::string(R"({"id": ")") + c.entering +
                                                  R"(", "components": [{"type": "BoxCollider"}]},)"
                                            : "";
        scene("Level", visitorJson + R"(
            {"id": "reveal", "active": false},
            {"id": "Player", "components": [{"type": "BoxCollider"}]},
            {"id": "zone", "components": [{"type": "BoxCollider", "isTrigger": true},
                {"type": "EventTrig", "Trigger": {"ref": "Player"}, "TimeDestroy": 1,
                 "DestroyYesNo": )" +
                           (c.destroyYesNo ? "true" : "false") +
                           (c.nachSet ? R"(, "NachObject": {"ref": "reveal"})" : "") + "}]}");
        buildList(R"(["Level"])");
        boot("Level");
        rt.tick();
        // The object starts inactive, so it needs any(), which also returns hidden objects.
        reveal = any("reveal");
        player = GameObject::Find("Player");
        visitor = stranger ? GameObject::Find(c.entering) : player.get();
        trig = GameObject::Find("zone")->GetComponent<EventTrig>();
    }
};

TEST_P(ShowThenRemove, ShowsOnEntryAndRemovesBothAfterTheExit) {
    const TriggerCase& c = GetParam();
    auto* collider = visitor->GetComponent<BoxCollider>();
    // The handlers are called directly with the visitor's collider, so no physics step has to
    // produce the contact.
    trig->OnTriggerEnter(collider);
    EXPECT_EQ(reveal->activeSelf(), c.shown);
    trig->OnTriggerExit(collider);

    // TimeDestroy is 1 s: both objects must survive to two frames before it, and the removal is
    // checked two frames after it.
    rt.runFor(1 - 2 * kFrame);
    EXPECT_TRUE(reveal && player);  // not before TimeDestroy
    rt.runFor(4 * kFrame);
    EXPECT_EQ(!reveal, c.removed);
    EXPECT_EQ(!player, c.removed);
    // The trigger's counter and timer must end at 0 in each case, whether or not a removal took
    // place.
    EXPECT_EQ(trig->count, 0);
    EXPECT_EQ(trig->tim, 0);
}

// Only the first row meets all the conditions; each of the others changes one of them, and that
// alone must stop both the showing and the removal.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ShowThenRemove,
    ::testing::Values(TriggerCase{"TheTriggerObject", "Player", false, true, true, true},
                      TriggerCase{"AnotherObject", "Box", false, true, false, false},
                      TriggerCase{"DestroyYesNo", "Player", true, true, false, false},
                      TriggerCase{"NoNachObject", "Player", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
