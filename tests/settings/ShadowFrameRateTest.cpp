// The shadow buttons and menus, and the frame-rate buttons and components.
#include "SettingsTest.h"
#include "platform/render/RenderSettings.h"
#include "settings/FrameRateIndicators.h"
#include "settings/ShadowMenuNGUI.h"
#include "settings/ShadowSwitches.h"

using namespace engine;
using namespace settingstest;

namespace {

// Places one control under the id "ctl" together with the objects it shows or hides, so the button
// and menu tests below differ just in type, object names and expected state.
class Controls : public SettingsTest {
protected:
    // The control with its objects, each starting opposite to `expected` (see flipped).
    void place(const std::string& type, const Strings& objects, bool withSound,
               const Strings& expected) {
        // The source does not play by itself, so the sound log holds what the tap starts.
        add(R"({"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]})" +
            flipped(objects, expected) + R"(, {"id": "ctl", "components": [
                {"type": ")" +
            type + R"(")" + refs(objects) + (withSound ? R"(, "Sound": {"ref": "Sound"})" : "") +
            "}]}");
        // The lookup gives null when "ctl" carries a different kind of control, so place() serves
        // the menus too. The clip stays owned by the fixture.
        if (auto* b = on<ShadowButton>("ctl")) b->touchSound = touch.get();
        if (auto* b = on<FrameRateButton>("ctl")) b->touchSound = touch.get();
    }
};

// ---- shadows ----

const Strings kShadowButtons = {"ShadowON", "ShadowOFF"};

// The type doubles as an object name: "ShadowON" is the component on "ctl" and also one of the two
// buttons it switches.
struct ShadowTap {
    const char* type;
    float distance;
    int shadow;
    Strings shown;  // the button for the other state stays visible
};

class ShadowButtonTap : public Controls, public ::testing::WithParamInterface<ShadowTap> {};

TEST_P(ShadowButtonTap, SetsTheDistanceStoresTheChoiceAndShowsTheOtherButton) {
    const ShadowTap& c = GetParam();
    // Neither 60 nor 0, so both rows have to change it.
    QualitySettings::shadowDistance = 33;
    place(c.type, kShadowButtons, true, c.shown);
    // No frame has run yet, so the component has not started and the results below come from the
    // tap alone.
    on<ShadowButton>("ctl")->OnPointerDown();
    EXPECT_EQ(QualitySettings::shadowDistance, c.distance);
    EXPECT_EQ(PlayerPrefs::GetInt("shadow"), c.shadow);
    EXPECT_EQ(shownOf(kShadowButtons), c.shown);
    // Exactly one sound, at full volume.
    EXPECT_EQ(sounds.played, Strings{"touch@1.000000"});
}

INSTANTIATE_TEST_SUITE_P(Settings, ShadowButtonTap,
                         ::testing::Values(ShadowTap{"ShadowON", 60, 1, {"ShadowOFF"}},
                                           ShadowTap{"ShadowOFF", 0, 0, {"ShadowON"}}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(Controls, ShadowsMenuShowsTheButtonForTheOtherState) {
    // A stored 2 gives the same button as 1; of these values, 0 alone counts as off.
    const std::pair<int, Strings> cases[] = {
        {1, {"ShadowOFF"}}, {2, {"ShadowOFF"}}, {0, {"ShadowON"}}};
    for (const auto& [shadow, expected] : cases) {
        PlayerPrefs::SetInt("shadow", shadow);
        place("ShadowsMenu", kShadowButtons, false, expected);
        rt.tick();
        EXPECT_EQ(shownOf(kShadowButtons), expected) << "shadow " << shadow;
        // Frees the object names for the next pass, which places the same ones again.
        rt.clear();
    }
}

// Unlike kShadowButtons, the visible object here names the current state and not the one a tap
// would switch to.
const Strings kShadowStates = {"ShadowsOFF", "ShadowsON"};

class ShadowMenu : public Controls, public ::testing::WithParamInterface<const char*> {
protected:
    // Both menu types are reached through ShadowMenuNGUI, so the toon menu has to remain a kind of
    // it for this lookup to find it.
    ShadowMenuNGUI* menu() const { return on<ShadowMenuNGUI>("ctl"); }
};

TEST_P(ShadowMenu, ShowsTheCurrentStateWhenItStarts) {
    const std::pair<int, Strings> cases[] = {{1, {"ShadowsON"}}, {0, {"ShadowsOFF"}}};
    for (const auto& [shadow, expected] : cases) {
        PlayerPrefs::SetInt("shadow", shadow);
        place(GetParam(), kShadowStates, false, expected);
        rt.tick();
        EXPECT_EQ(shownOf(kShadowStates), expected) << "shadow " << shadow;
        rt.clear();
    }
}

TEST_P(ShadowMenu, SwitchingOffClearsTheDistanceAndShowsOff) {
    // The preference, the distance and the objects all start different from what is expected, so
    // each of the three checks needs a real change.
    PlayerPrefs::SetInt("shadow", 1);
    QualitySettings::shadowDistance = 33;
    place(GetParam(), kShadowStates, false, {"ShadowsOFF"});
    // Called before the first frame. Had the menu started first, the stored 1 would already have
    // set the indicators.
    menu()->ShadowsOFFMenu();
    EXPECT_EQ(QualitySettings::shadowDistance, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("shadow"), 0);
    EXPECT_EQ(shownOf(kShadowStates), Strings{"ShadowsOFF"});
}

INSTANTIATE_TEST_SUITE_P(Settings, ShadowMenu,
                         ::testing::Values("ShadowMenuNGUI", "ShadowMenuNGUIToon"));

// Switching on: 60 m in the plain menu; in the toon menu by the stored preset, and an unknown
// preset keeps the distance.
TEST_F(Controls, SwitchingShadowsOnSetsTheMenusDistance) {
    struct Case {
        const char* type;
        int seting;
        float distance;
    };
    // In the toon menu a higher preset gives a shorter distance, from 30 at preset 1 down to 13 at
    // preset 4. Preset 0 is the unknown one, and its 33 is the value set before the call.
    const Case cases[] = {{"ShadowMenuNGUI", 2, 60},     {"ShadowMenuNGUIToon", 4, 13},
                          {"ShadowMenuNGUIToon", 3, 18}, {"ShadowMenuNGUIToon", 2, 25},
                          {"ShadowMenuNGUIToon", 1, 30}, {"ShadowMenuNGUIToon", 0, 33}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("seting", c.seting);
        PlayerPrefs::SetInt("shadow", 0);
        // Has to be set again in each pass: the row for preset 1 leaves 30 behind, and the preset
        // 0 row after it would then keep 30 and fail.
        QualitySettings::shadowDistance = 33;
        place(c.type, kShadowStates, false, {"ShadowsON"});
        on<ShadowMenuNGUI>("ctl")->ShadowsONMenu();
        EXPECT_EQ(QualitySettings::shadowDistance, c.distance) << c.type << " " << c.seting;
        // Holds for the unknown preset as well: the distance stays, but the choice is still
        // stored.
        EXPECT_EQ(PlayerPrefs::GetInt("shadow"), 1);
        EXPECT_EQ(shownOf(kShadowStates), Strings{"ShadowsON"});
        rt.clear();
    }
}

// ---- frame rate ----

const Strings kRateIndicators = {"FPSOFF30", "FPSON30", "FPSOFF60", "FPSON60"};
// One object from each pair, in the order of kRateIndicators, because shownOf returns names in
// that order and the lists are compared element by element.
const Strings kShows30 = {"FPSON30", "FPSOFF60"};
const Strings kShows60 = {"FPSOFF30", "FPSON60"};

// The cap is the target frame rate, while fps is the number of the stored choice and not a rate:
// "FPS30" caps at 30 and stores 1, "FPS60" caps at 50 and stores 2.
struct RateTap {
    const char* type;
    int cap;
    int fps;
    Strings shown;
};

class FrameRateTap : public Controls, public ::testing::WithParamInterface<RateTap> {};

TEST_P(FrameRateTap, CapsTheFrameRateStoresTheChoiceAndMovesTheIndicators) {
    const RateTap& c = GetParam();
    place(c.type, kRateIndicators, true, c.shown);
    on<FrameRateButton>("ctl")->OnPointerDown();
    EXPECT_EQ(Application::targetFrameRate(), c.cap);
    EXPECT_EQ(PlayerPrefs::GetInt("FPS"), c.fps);
    EXPECT_EQ(shownOf(kRateIndicators), c.shown);
    EXPECT_EQ(sounds.played, Strings{"touch@1.000000"});
}

INSTANTIATE_TEST_SUITE_P(Settings, FrameRateTap,
                         ::testing::Values(RateTap{"FPS30", 30, 1, kShows30},
                                           RateTap{"FPS60", 50, 2, kShows60}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(Controls, FrameRateMenuShows30OnlyForChoice1) {
    // Nothing but 1 selects the 30 display here; 0 falls to the 60 display together with 2.
    const std::pair<int, Strings> cases[] = {{1, kShows30}, {2, kShows60}, {0, kShows60}};
    for (const auto& [fps, expected] : cases) {
        PlayerPrefs::SetInt("FPS", fps);
        place("FPSMenu", kRateIndicators, false, expected);
        rt.tick();
        EXPECT_EQ(shownOf(kRateIndicators), expected) << "FPS " << fps;
        rt.clear();
    }
}

// At their first frame: the stored choice's cap (other values keep it); FPSLevel then sets the
// shadow distance as well.
TEST_F(Controls, StoredFrameRateChoiceIsAppliedAtTheFirstFrame) {
    struct Case {
        const char* type;
        int fps, shadow;
        int cap;
        float distance;
    };
    // FPSGames leaves the distance at 33 in its three rows. FPSLevel sets it from the shadow
    // preference, 60 for 1 and 0 for 0, and does so even in the last row, where the unknown choice
    // 0 keeps the cap of 17.
    const Case cases[] = {{"FPSGames", 1, 1, 30, 33}, {"FPSGames", 2, 1, 50, 33},
                          {"FPSGames", 3, 1, 17, 33}, {"FPSLevel", 1, 1, 30, 60},
                          {"FPSLevel", 2, 0, 50, 0},  {"FPSLevel", 0, 1, 17, 60}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("FPS", c.fps);
        PlayerPrefs::SetInt("shadow", c.shadow);
        // 17 and 33 match no value the components set, so an untouched setting can be told from a
        // written one. Both are restored in each pass because the previous case may have changed
        // them.
        Application::setTargetFrameRate(17);
        QualitySettings::shadowDistance = 33;
        add(std::string(R"({"id": "ctl", "components": [{"type": ")") + c.type + R"("}]})");
        EXPECT_EQ(Application::targetFrameRate(), 17) << "not before the first frame";
        rt.tick();
        EXPECT_EQ(Application::targetFrameRate(), c.cap) << c.type << " FPS " << c.fps;
        EXPECT_EQ(QualitySettings::shadowDistance, c.distance) << c.type << " FPS " << c.fps;
        rt.clear();
    }
}

}  // namespace
