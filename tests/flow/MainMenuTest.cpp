// The main menu's new-game and continue buttons, driven by whether a story was begun ("CON").
#include <memory>

#include "flow/Continue.h"
#include "flow/FlowTest.h"
#include "flow/StartButton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Observe.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;
using namespace flowtest;

namespace {

class MainMenu : public FlowTest {
protected:
    // Owned by the fixture; the button only gets a raw pointer, so the clip has to live as long as
    // the test body.
    std::unique_ptr<AudioClip> touch = AudioClip::Create("touch", 4410, 1, 44100);
    Strings sounds;  // "clip@volume" of every sound started
    int soundToken = 0;

    MainMenu() {
        PlayerPrefs::DeleteAll();
        soundToken = observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float volume) {
                sounds.push_back(clip + "@" + std::to_string(volume));
            });
    }
    // The listener captures this fixture, so it is removed here, before the sounds list it writes
    // to is destroyed.
    ~MainMenu() override {
        observe::soundStarted().remove(soundToken);
        PlayerPrefs::DeleteAll();
    }

    // Both forms of the continue button start shown, so every change the button makes is seen.
    void menu(int con) {
        // Stored before the boot because the continue button picks its form while the scene
        // starts, without any touch.
        PlayerPrefs::SetInt("CON", con);
        scene("MainMenu", R"(
            {"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"id": "start", "components": [{"type": "Start", "Sound": {"ref": "Sound"}}]},
            {"id": "on"}, {"id": "off"},
            {"id": "continue", "components": [{"type": "Continue",
                "ContinueON": {"ref": "on"}, "ContinueOFF": {"ref": "off"}}]})");
        scene("ContinueStop", R"({"id": "ask"})");
        scene("Load1", R"({"id": "loading"})");
        buildList(R"(["MainMenu", "ContinueStop", "Load1"])");
        boot("MainMenu");
        on = GameObject::Find("on");  // found before the button may hide them
        off = GameObject::Find("off");
        rt.tick();
        // The clip is made in code and has no entry in the scene text, so it is set on the live
        // component.
        startButton()->touchSound = touch.get();
    }
    Ref<GameObject> on, off;
    static StartButton* startButton() {
        return GameObject::Find("start")->GetComponent<StartButton>();
    }
};

// Pairs a stored "CON" with the scene that a touch on the new-game button leads to.
struct NewGameCase {
    int con;
    const char* scene;  // nullptr: the touch does nothing
};

class NewGame : public MainMenu, public ::testing::WithParamInterface<NewGameCase> {};

// Calls the pointer handler directly, so no input or hit testing is involved.
TEST_P(NewGame, TouchPlaysTheSoundFadesOutAndLoadsAfterOneSecond) {
    const NewGameCase& c = GetParam();
    menu(c.con);
    startButton()->OnPointerDown();
    startButton()->OnPointerDown();  // a second touch during the change is ignored

    // For an unknown value the touch must leave no trace: no sound, no fade and no scene change
    // within 3 s.
    if (!c.scene) {
        EXPECT_LT(secondsUntilSceneChange(3), 0);
        EXPECT_EQ(sounds, Strings{});
        EXPECT_EQ(FadeInOut::fadeDir, -1);
        return;
    }
    // One entry for two touches shows the second was ignored; std::to_string prints the volume 1
    // with six decimals.
    EXPECT_EQ(sounds, Strings{"touch@1.000000"});
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    const double took = secondsUntilSceneChange(3);
    EXPECT_EQ(active(), c.scene);
    EXPECT_GE(took, 1);
    EXPECT_LE(took, 1 + 3.0 / 60);
}

// 1 leads to the question scene and 0 straight to the first load; 2 and -1 stand for values that
// are neither.
INSTANTIATE_TEST_SUITE_P(Menu, NewGame,
                         ::testing::Values(NewGameCase{1, "ContinueStop"}, NewGameCase{0, "Load1"},
                                           NewGameCase{2, nullptr}, NewGameCase{-1, nullptr}),
                         [](const auto& info) {
                             // GoogleTest names may not contain a minus sign, so -1 becomes
                             // "CONMinus1".
                             return "CON" + std::string(info.param.con < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.con));
                         });

// Builds its own scene instead of calling menu(), which would write "Load1" and list it in the
// build.
TEST_F(MainMenu, NewGameWorksAgainAfterASceneThatCannotBeLoaded) {
    PlayerPrefs::SetInt("CON", 0);
    scene("MainMenu", R"({"id": "fader", "components": [{"type": "FadeInOut"}]},
                         {"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                         {"id": "start", "components": [{"type": "Start", "Sound": {"ref": "Sound"}}]})");
    buildList(R"(["MainMenu"])");  // "Load1" is missing from the build
    LogCapture log;
    boot("MainMenu");
    rt.tick();
    startButton()->touchSound = touch.get();

    startButton()->OnPointerDown();
    // The 3 s cover the one-second wait, the failed load and the return to the menu's normal
    // state.
    EXPECT_LT(secondsUntilSceneChange(3), 0);
    EXPECT_TRUE(log.contains("scene 'Load1' could not be loaded; staying on 'MainMenu'"));
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    startButton()->OnPointerDown();
    // Two sounds mean the second touch was accepted, so the guard against repeated touches was
    // released by the failure.
    EXPECT_EQ(sounds.size(), 2u);
}

// The forms that should be visible for a stored "CON", given that menu() starts with both shown.
struct LookCase {
    int con;
    bool on, off;  // the forms shown afterwards
};

class ContinueLook : public MainMenu, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ContinueLook, ShowsTheFormThatMatchesABegunStory) {
    const LookCase& c = GetParam();
    menu(c.con);
    // Both handles must still refer to live objects, since the button hides a form and does not
    // destroy it.
    ASSERT_TRUE(on && off);
    EXPECT_EQ(on->activeSelf(), c.on);
    EXPECT_EQ(off->activeSelf(), c.off);
}

// With 7 neither form is hidden, so both keep the state they had in the scene.
INSTANTIATE_TEST_SUITE_P(Menu, ContinueLook,
                         ::testing::Values(LookCase{1, true, false}, LookCase{0, false, true},
                                           LookCase{7, true, true}),
                         [](const auto& info) { return "CON" + std::to_string(info.param.con); });

}  // namespace
