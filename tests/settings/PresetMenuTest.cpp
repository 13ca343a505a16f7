// The preset buttons and menus: quality, stored preset and the eight indicators; the menu-scene
// quality, the reset to High and the two prepared looks.
#include "SettingsTest.h"
#include "platform/render/RenderSettings.h"
#include "settings/PresetIndicators.h"
#include "settings/SettingsGlobal.h"

using namespace engine;
using namespace settingstest;

namespace {

// The four ON objects come first, then the four OFF objects, and shownFor must produce the same
// order because the lists are compared element by element. The names also go to flipped and refs,
// so the irregular "HIGHONOFF" has to stay spelled exactly like this everywhere.
const Strings kIndicators = {"LOWON",  "MediumON",  "HIGHON",    "ULTRAON",
                             "LOWOFF", "MediumOFF", "HIGHONOFF", "ULTRAOFF"};

// The indicators shown for a preset: its ON object and the OFF objects of the other three.
Strings shownFor(const std::string& on) {
    // For "HIGH" the result is HIGHON, LOWOFF, MediumOFF, ULTRAOFF: one lit indicator and the
    // three unlit ones of the other presets.
    const Strings all = {"LOW", "Medium", "HIGH", "ULTRA"};
    // Listed in full because the OFF names cannot be built from the preset names: HIGH gives
    // HIGHONOFF, the others just add OFF. The index must match the list above.
    const Strings offName = {"LOWOFF", "MediumOFF", "HIGHONOFF", "ULTRAOFF"};
    Strings out;
    // Two passes, since all ON names precede all OFF names in kIndicators. Emitting both kinds in
    // one loop would give the right set in the wrong order.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == on) out.push_back(on + "ON");
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] != on) out.push_back(offName[i]);
    return out;
}

// Shared by the button, menu and start tests. Since menu places each indicator in the opposite
// state to the expected one, an indicator that the code under test forgets to move is visible as a
// failure.
class PresetMenu : public SettingsTest {
protected:
    // The menu with its indicators, each starting opposite to `expected` (see flipped).
    void menu(const std::string& type, bool withSound, const Strings& expected) {
        add(R"({"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]})" +
            flipped(kIndicators, expected) + R"(, {"id": "menu", "components": [{"type": ")" +
            type + R"(")" + refs(kIndicators) +
            (withSound ? R"(, "Sound": {"ref": "Sound"})" : "") + "}]}");
        // The menu types that are not a PresetButton yield null here and have no touch sound to
        // assign.
        if (auto* button = on<PresetButton>("menu")) button->touchSound = touch.get();
    }
    Strings indicators() const { return shownOf(kIndicators); }
};

// Quality and "seting" run in opposite directions: Low is quality 0 but stored as 4, and Ultra is
// quality 5 but stored as 1. Mixing up the two numbers is the easy mistake when adding a row.
struct ButtonCase {
    const char* type;
    int quality;
    int seting;
    const char* indicator;
};

class PresetButtonTap : public PresetMenu, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PresetButtonTap, SetsQualityStoresThePresetAndMovesTheIndicators) {
    const ButtonCase& c = GetParam();
    // The same tap with shadows allowed and then forbidden: the distance must be 60 in the first
    // pass and 0 in the second, whatever the preset.
    for (int shadow : {1, 0}) {
        PlayerPrefs::SetInt("shadow", shadow);
        menu(c.type, true, shownFor(c.indicator));
        on<PresetButton>("menu")->OnPointerDown();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
        EXPECT_EQ(QualitySettings::shadowDistance, shadow ? 60 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("seting"), c.seting);
        EXPECT_EQ(indicators(), shownFor(c.indicator));
        rt.clear();
    }
    // The recorded sounds survive rt.clear, so both passes of the loop are counted here, one touch
    // each at full volume.
    EXPECT_EQ(sounds.played, (Strings{"touch@1.000000", "touch@1.000000"}));
}

INSTANTIATE_TEST_SUITE_P(Settings, PresetButtonTap,
                         ::testing::Values(ButtonCase{"Low", 0, 4, "LOW"},
                                           ButtonCase{"Medium", 3, 3, "Medium"},
                                           ButtonCase{"High", 4, 2, "HIGH"},
                                           ButtonCase{"Ultra", 5, 1, "ULTRA"}),
                         [](const auto& info) { return std::string(info.param.type); });

struct MenuOp {
    // Sent by name through SendMessage, so the spelling, "HIGTHS" included, has to match the
    // registered operation. It also serves as the test name.
    const char* op;
    int seting;
    const char* indicator;
};

class SettingsGlobalOp : public PresetMenu, public ::testing::WithParamInterface<MenuOp> {};

TEST_P(SettingsGlobalOp, StoresThePresetAndMovesTheIndicatorsSilently) {
    // Level 2 belongs to none of the presets, which use 0, 3, 4 and 5, so an operation that
    // applied its quality at once would be noticed below.
    QualitySettings::SetQualityLevel(2);
    menu("SettingsGlobal", false, shownFor(GetParam().indicator));
    GameObject::Find("menu")->SendMessage(GetParam().op);
    EXPECT_EQ(PlayerPrefs::GetInt("seting"), GetParam().seting);
    EXPECT_EQ(indicators(), shownFor(GetParam().indicator));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);  // the next scene applies it
    EXPECT_EQ(sounds.played, Strings{});
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsGlobalOp,
                         ::testing::Values(MenuOp{"LOW", 4, "LOW"}, MenuOp{"MEDIUM", 3, "Medium"},
                                           MenuOp{"HIGTHS", 2, "HIGH"},
                                           MenuOp{"ULTRA", 1, "ULTRA"}),
                         [](const auto& info) { return std::string(info.param.op); });

// At their first frame both menus show the stored preset; without one (or with one that does
// not exist) they show the preset of the quality level in force, and write nothing.
class PresetMenuStart : public PresetMenu, public ::testing::WithParamInterface<const char*> {};

TEST_P(PresetMenuStart, ShowsTheStoredPreset) {
    // Level 5 on its own would light ULTRA. Showing Medium therefore proves that the stored preset
    // takes precedence over the level in force.
    QualitySettings::SetQualityLevel(5);
    PlayerPrefs::SetInt("seting", 3);
    menu(GetParam(), false, shownFor("Medium"));
    rt.tick();
    EXPECT_EQ(indicators(), shownFor("Medium"));
    EXPECT_EQ(PlayerPrefs::GetInt("seting"), 3);
}

TEST_P(PresetMenuStart, WithoutAPresetShowsThePresetOfTheQualityLevelInForce) {
    // quality level -> the preset shown: the highest one not above the level
    const std::pair<int, const char*> cases[] = {
        {5, "ULTRA"}, {4, "HIGH"}, {3, "Medium"}, {2, "LOW"}, {0, "LOW"}};
    for (auto [quality, preset] : cases) {
        // Each level is tried with no stored preset and then with 9, which names no preset. Both
        // must give the same indicators; for level 2, which lies between Medium's 3 and Low's 0,
        // that is LOW.
        for (bool storedNonsense : {false, true}) {
            if (storedNonsense) PlayerPrefs::SetInt("seting", 9);
            QualitySettings::SetQualityLevel(quality);
            menu(GetParam(), false, shownFor(preset));
            rt.tick();
            EXPECT_EQ(indicators(), shownFor(preset)) << "quality " << quality;
            // True only in the pass that stored the 9 itself: the menu neither creates the key nor
            // deletes an invalid one.
            EXPECT_EQ(PlayerPrefs::HasKey("seting"), storedNonsense);
            EXPECT_EQ(QualitySettings::GetQualityLevel(), quality);
            rt.clear();
            // Drops the 9, so that the next level starts its first pass without a stored preset.
            PlayerPrefs::DeleteAll();
        }
    }
}

// Runs both tests above once for each menu type, the parameter being the component name placed by
// menu.
INSTANTIATE_TEST_SUITE_P(Settings, PresetMenuStart,
                         ::testing::Values("SettingsGlobal", "QallitySet"));

TEST_F(PresetMenu, MenuSceneQualityFollowsTheStoredPresetWhenCreated) {
    // Pairs of stored preset and resulting level. The last two, 0 and 9, match no preset and so
    // keep the level 2 set at the start of the pass.
    const std::pair<int, int> cases[] = {{1, 5}, {2, 4}, {3, 3}, {4, 0}, {0, 2}, {9, 2}};
    for (auto [seting, quality] : cases) {
        // Set again on every pass; otherwise the pass for 0 would still see the level left by the
        // preset before it. No frame is run, so the quality has to be applied on creation.
        QualitySettings::SetQualityLevel(2);
        PlayerPrefs::SetInt("seting", seting);
        add(R"({"id": "menu", "components": [{"type": "GraphiksMenuStart"}]})");
        EXPECT_EQ(QualitySettings::GetQualityLevel(), quality) << "seting " << seting;
    }
}

// Starts from Low with shadows on, so that each of the four expected values differs from what was
// stored or would be there by chance. The shadow distance is 0 even though level 4 is set.
TEST_F(PresetMenu, ResetGoesToHighWithoutShadows) {
    PlayerPrefs::SetInt("seting", 4);
    PlayerPrefs::SetInt("shadow", 1);
    add(R"({"id": "reset", "components": [{"type": "Ri"}]})");
    rt.tick();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(QualitySettings::shadowDistance, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("seting"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("shadow"), 0);
}

TEST_F(PresetMenu, PreparedLookFollowsThePreset) {
    // "seting" -> the looks shown; without a preset both stay as placed (both shown).
    const std::pair<int, Strings> cases[] = {{1, {"EffectHigth"}},
                                             {2, {"EffectHigth"}},
                                             {3, {"EffectLow"}},
                                             {4, {"EffectLow"}},
                                             {0, {"EffectHigth", "EffectLow"}}};
    // Both looks are placed visible, so a preset works by hiding one of them: 1 and 2 hide the low
    // look, 3 and 4 the high one. The 0 is stored explicitly and counts as no preset.
    for (const auto& [seting, expected] : cases) {
        PlayerPrefs::SetInt("seting", seting);
        add(R"({"id": "EffectHigth"}, {"id": "EffectLow"}, {"id": "looks", "components": [
               {"type": "EffectSettingSS", "EffectHigth": {"ref": "EffectHigth"},
                "EffectLow": {"ref": "EffectLow"}}]})");
        rt.tick();
        EXPECT_EQ(shownOf({"EffectHigth", "EffectLow"}), expected) << "seting " << seting;
        rt.clear();
    }
}

}  // namespace
