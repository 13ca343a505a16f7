// The first-run language choice, the options language buttons, the multilingual elements and
// the touch texts said the desktop way.
#include "SettingsTest.h"
#include "platform/ui/HudLabel.h"
#include "settings/LanguageButtons.h"

using namespace engine;
using namespace settingstest;

namespace {

// One row per language. The struct drives all the parameterised tests: firstRun and options are
// component type names pasted into scene JSON, while group and element name the single object
// expected to stay shown once that language applies.
struct LanguageCase {
    const char* firstRun;  // the first-run button
    const char* options;   // the options button
    // The value expected under "NewLeng" after a choice, 1 to 3. The tests further down treat -1
    // (nothing stored), 0 and 4 as no choice at all.
    int newLeng;
    const char* group;    // of the options screen
    // Kept apart from group because the two differ for Russian: the options group is "RUS" while
    // the element's object is "RU".
    const char* element;  // the multilingual element's object
};

const LanguageCase kLanguages[] = {{"RUSLEN", "RUSO", 1, "RUS", "RU"},
                                   {"ENGLEN", "ENGO", 2, "ENG", "ENG"},
                                   {"PORLEN", "PORO", 3, "POR", "POR"}};

// The results of shownOf are compared as ordered lists, so an expectation naming several of these
// objects must follow this order, as {"RU", "POR"} does below.
const Strings kElement = {"RU", "ENG", "POR"};

// A multilingual element (its objects flipped against `expected`).
std::string element(const Strings& expected) {
    // Returns entries to splice into a larger object list, without enclosing brackets. The text
    // from flipped is appended directly behind the closing brace, so it has to bring its own
    // leading comma. The refs name objects that are only declared later in the same text.
    return R"({"id": "text", "components": [{"type": "RUSENG", "thisObjectENG": {"ref": "ENG"},
                "thisObjectRU": {"ref": "RU"}, "thisObjectPOR": {"ref": "POR"}}]})" +
           flipped(kElement, expected);
}

class Language : public SettingsTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // Prepares two scenes, "Boot" with the fader and the first-run button, and "st" with the
    // multilingual element, then boots the first and runs one frame. The build argument is the
    // JSON list of scenes that may be loaded, so a test makes "st" unavailable simply by omitting
    // it there.
    void firstRunScene(const std::string& build) {
        const LanguageCase& c = GetParam();
        scene("Boot", std::string(R"({"id": "fader", "components": [{"type": "FadeInOut"}]},
            {"id": "button", "components": [{"type": ")") +
                          c.firstRun + R"("}]})");
        scene("st",
              R"({"id": "fader", "components": [{"type": "FadeInOut"}]}, )" + element({c.element}));
        buildList(build);
        boot("Boot");
        rt.tick();
    }
    FirstRunLanguage* firstRunButton() const { return on<FirstRunLanguage>("button"); }
};

// The press stores everything at once, but the scene change comes later: at 0.95 s "Boot" is still
// active, and at 1.15 s in total "st" is. The two waits bracket the moment without depending on
// the exact frame.
TEST_P(Language, FirstRunStoresTheChoiceAndDefaultsThenLoadsTheSettingsScene) {
    const LanguageCase& c = GetParam();
    // A value other than 0, so that the 0 read below proves a write. The default of -1 in that
    // read would likewise expose a missing key.
    PlayerPrefs::SetInt("Sen", 3);
    firstRunScene(R"(["Boot", "st"])");
    firstRunButton()->OnPointerDown();

    EXPECT_EQ(PlayerPrefs::GetInt("Sen", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NewLeng"), c.newLeng);
    EXPECT_EQ(PlayerPrefs::GetInt("LengSett"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FPS"), 1);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The first-run choice fills in language and frame rate but leaves the graphics preset unset,
    // so code reading "seting" still finds none.
    EXPECT_FALSE(PlayerPrefs::HasKey("seting"));
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);

    seconds(0.95);
    EXPECT_EQ(active(), "Boot");
    seconds(0.2);
    EXPECT_EQ(active(), "st");
    rt.tick();  // the element's first frame
    EXPECT_EQ(shownOf(kElement), Strings{c.element});
}

// With "st" absent from the build list the load fails. The wait of 1.5 s runs well past the load
// moment of about 1 s, after which the fade direction must have turned from 1 back to -1 and the
// button must answer a second press.
TEST_P(Language, FirstRunStaysAndFadesBackInWhenTheSettingsSceneIsMissing) {
    LogCapture log;
    firstRunScene(R"(["Boot"])");
    firstRunButton()->OnPointerDown();
    seconds(1.5);
    EXPECT_EQ(active(), "Boot");
    EXPECT_TRUE(log.contains("scene 'st' could not be loaded; staying on 'Boot'"));
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    firstRunButton()->OnPointerDown();  // usable again
    EXPECT_EQ(FadeInOut::fadeDir, 1);
}

// The switch is delayed until the screen is dark: after 0.95 s neither the groups nor "NewLeng"
// have changed, and by 1.05 s both have and the fade has reversed. Storing early or switching
// early would each fail.
TEST_P(Language, OptionsSwitchTheScreensGroupInTheDarkAndStoreTheChoice) {
    const LanguageCase& c = GetParam();
    const Strings groups = {"RUS", "ENG", "POR"};
    add(R"({"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
           {"id": "button", "components": [{"type": ")" +
        std::string(c.options) + R"(", "Sound": {"ref": "Sound"})" + refs(groups) + "}]}" +
        flipped(groups, {c.group}));
    // The clip is assigned from code, as the JSON above names only the audio source. It must be
    // set before the press for the touch to be recorded.
    on<OptionsLanguage>("button")->touchSound = touch.get();
    // The groups start flipped, with the chosen one hidden and the other two shown, so the final
    // check holds only if all three objects were changed.
    const Strings before = shownOf(groups);

    on<OptionsLanguage>("button")->OnPointerDown();
    on<OptionsLanguage>("button")->OnPointerDown();  // ignored while the first one runs
    // Each entry is the clip and its volume. A single entry after two presses shows that the
    // second one did nothing.
    EXPECT_EQ(sounds.played, Strings{"touch@1.000000"});
    EXPECT_EQ(FadeInOut::fadeDir, 1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    seconds(0.95);
    EXPECT_EQ(shownOf(groups), before);
    EXPECT_FALSE(PlayerPrefs::HasKey("NewLeng"));

    seconds(0.1);
    EXPECT_EQ(shownOf(groups), Strings{c.group});
    EXPECT_EQ(PlayerPrefs::GetInt("NewLeng"), c.newLeng);
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
}

// The stored choice is applied at the first frame and not on creation, hence the check on both
// sides of the tick.
TEST_P(Language, AnElementShowsTheStoredLanguageAtItsFirstFrame) {
    const LanguageCase& c = GetParam();
    PlayerPrefs::SetInt("NewLeng", c.newLeng);
    add(element({c.element}));
    EXPECT_NE(shownOf(kElement), Strings{c.element});  // not yet
    rt.tick();
    EXPECT_EQ(shownOf(kElement), Strings{c.element});
}

// The group becomes the suffix of the test name, so it has to be unique among the rows and made of
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Settings, Language, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.group); });

TEST_F(SettingsTest, WithoutAChosenLanguageAnElementStaysAsPlaced) {
    // -1 means that nothing is stored, and it has to come first: stored values are not cleared
    // between passes, so after the pass for 0 the key exists for the rest of the loop.
    for (int newLeng : {-1, 0, 4}) {
        if (newLeng >= 0) PlayerPrefs::SetInt("NewLeng", newLeng);
        add(element({"ENG"}));  // placed: RU and POR shown, ENG hidden
        rt.tick();
        EXPECT_EQ(shownOf(kElement), (Strings{"RU", "POR"})) << "NewLeng " << newLeng;
        // Removes the objects so that the next pass can place the same ids afresh.
        rt.clear();
    }
}

// A touch prompt says the desktop text on a desktop, and its own on a touch device.
TEST_F(SettingsTest, ATouchTextSaysTheDesktopWayOnADesktop) {
    const std::pair<const char*, const char*> cases[] = {{"desktop", "Click or press a key"},
                                                         {"android", "Touch the screen"}};
    // The label starts with the touch wording on both platforms, so the desktop pass proves a
    // rewrite and the android pass proves that the text was left alone.
    for (const auto& [platform, expected] : cases) {
        Application::setPlatform(platform);
        add(R"({"id": "prompt", "active": false, "components": [
               {"type": "HudLabel", "text": "Touch the screen"},
               {"type": "DesktopText", "text": "Click or press a key"}]})");
        any("prompt")->SetActive(true);  // before its first frame, as a revealed prompt
        // No tick has run since the activation, so the text must already be right when the prompt
        // is revealed and not one frame later.
        EXPECT_EQ(on<HudLabel>("prompt")->text(), expected) << platform;
        rt.clear();
    }
}

// The warning is expected straight after the object is added, without a frame being run.
TEST_F(SettingsTest, ADesktopTextWithoutALabelIsReported) {
    LogCapture log;
    add(R"({"id": "prompt", "components": [{"type": "DesktopText", "text": "Click"}]})");
    EXPECT_EQ(log.texts(LogLevel::Warning),
              Strings{"prompt: DesktopText has no HudLabel to rewrite"});
}

}  // namespace
