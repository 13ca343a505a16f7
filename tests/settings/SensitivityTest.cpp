// Look sensitivity and its indicators, and the camcorder's horror and readiness switches and
// their marks.
#include "SettingsTest.h"
#include "platform/fps/TouchLook.h"
#include "settings/MouseLookPref.h"
#include "settings/SensivitiVibor.h"

using namespace engine;
using namespace settingstest;

namespace {

// One row drives the four parameterised tests below. The two operation names are sent as messages
// to the matching component, and the ON object must be one of the names at an even index of
// kIndicators, because that is where shownFor looks for it.
struct Level {
    int sen;
    const char* op;           // of MouseLookPref
    float x, y;               // sensitivities
    const char* indicatorOp;  // of SensivitiVibor
    const char* on;           // its ON object
};

// No two rows share a pair of sensitivities, so applying the wrong level fails the comparison. The
// operation names also become the test name suffixes, so they have to stay unique.
const Level kLevels[] = {{0, "Deff", 0.43f, 0.33f, "deffaultB", "DefON"},
                         {1, "Low", 0.25f, 0.2f, "LowB", "LowON"},
                         {2, "Medium", 0.53f, 0.4f, "MediumB", "MediumON"},
                         {3, "High", 0.63f, 0.43f, "HightB", "HighON"}};

// Order matters: each ON name sits at an even index with its OFF partner right after it, which
// shownFor relies on when it steps by two.
const Strings kIndicators = {"DefON",    "DefOFF",    "LowON",  "LowOFF",
                             "MediumON", "MediumOFF", "HighON", "HighOFF"};

// The level's ON object and the other levels' OFF objects.
Strings shownFor(const std::string& on) {
    Strings out;
    // For "LowON" the steps give DefOFF, LowON, MediumOFF and HighOFF. The result keeps the order
    // of kIndicators, as shownOf does, so the two lists can be compared directly.
    for (size_t i = 0; i < kIndicators.size(); i += 2) {
        if (kIndicators[i] == on)
            out.push_back(on);
        else
            out.push_back(kIndicators[i + 1]);
    }
    return out;
}

class Sensitivity : public SettingsTest, public ::testing::WithParamInterface<Level> {
protected:
    // The touch-look control sits on a child of the player, at a sensitivity no row gives.
    void player() {
        // The reference names the parent and not "view", so the tests pass only if the TouchLook
        // is found on a child of the referenced object.
        add(R"({"id": "player", "children": [{"id": "view", "components": [
                   {"type": "TouchLook", "sensitivity": [9, 9]}]}]},
               {"id": "prefs", "components": [{"type": "MouseLookPref",
                   "Player": {"ref": "player"}}]})");
    }
    // Needs player() first, as the result of the lookup is dereferenced without a check.
    Vector2 sensitivity() const { return on<TouchLook>("view")->sensitivity; }
    void indicators(const Strings& expected) {
        // Both helpers begin their output with a comma: refs continues the component's fields
        // after "type", and flipped continues the object list after the closing "}]}".
        add(R"({"id": "vibor", "components": [{"type": "SensivitiVibor")" + refs(kIndicators) +
            "}]}" + flipped(kIndicators, expected));
    }
};

TEST_P(Sensitivity, TheStoredLevelIsAppliedWhenItStarts) {
    // Stored before the tick, because the component reads the level when it starts.
    PlayerPrefs::SetInt("Sen", GetParam().sen);
    player();
    rt.tick();
    EXPECT_EQ(sensitivity(), (Vector2{GetParam().x, GetParam().y}));
}

TEST_P(Sensitivity, ItsOperationAppliesTheLevelAndStoresIt) {
    // 7 is no row's level, so the stored value can match the row afterwards only if the operation
    // wrote it. The tick lets the component start before the message arrives.
    PlayerPrefs::SetInt("Sen", 7);
    player();
    rt.tick();
    GameObject::Find("prefs")->SendMessage(GetParam().op);
    EXPECT_EQ(sensitivity(), (Vector2{GetParam().x, GetParam().y}));
    // The default of -1 keeps a lost key from passing as level 0, the value of the "Deff" row.
    EXPECT_EQ(PlayerPrefs::GetInt("Sen", -1), GetParam().sen);
}

TEST_P(Sensitivity, IndicatorsShowTheStoredLevelWhenTheyStart) {
    PlayerPrefs::SetInt("Sen", GetParam().sen);
    indicators(shownFor(GetParam().on));
    rt.tick();
    EXPECT_EQ(shownOf(kIndicators), shownFor(GetParam().on));
}

TEST_P(Sensitivity, IndicatorOperationsShowWithoutStoring) {
    PlayerPrefs::SetInt("Sen", 7);
    indicators(shownFor(GetParam().on));
    rt.tick();
    GameObject::Find("vibor")->SendMessage(GetParam().indicatorOp);
    // All eight objects began in the wrong state, so the operation has to set both halves of each
    // pair and not just its own level's.
    EXPECT_EQ(shownOf(kIndicators), shownFor(GetParam().on));
    EXPECT_EQ(PlayerPrefs::GetInt("Sen"), 7);
}

INSTANTIATE_TEST_SUITE_P(Settings, Sensitivity, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(SettingsTest, AnUnknownSensitivityLevelChangesNothing) {
    // One past the highest level in kLevels. Here the reference leads straight to the object that
    // carries the TouchLook.
    PlayerPrefs::SetInt("Sen", 4);
    add(R"({"id": "view", "components": [{"type": "TouchLook", "sensitivity": [9, 9]}]},
           {"id": "prefs", "components": [{"type": "MouseLookPref", "Player": {"ref": "view"}}]},
           {"id": "DefON"}, {"id": "vibor", "components": [{"type": "SensivitiVibor",
               "DefON": {"ref": "DefON"}}]})");
    rt.tick();
    EXPECT_EQ(on<TouchLook>("view")->sensitivity, (Vector2{9, 9}));
    EXPECT_TRUE(shown("DefON"));
}

TEST_F(SettingsTest, APlayerWithoutTouchLookIsReported) {
    LogCapture log;
    add(R"({"id": "player"}, {"id": "prefs", "components": [{"type": "MouseLookPref",
               "Player": {"ref": "player"}}]})");
    rt.tick();
    EXPECT_TRUE(log.contains("prefs: MouseLookPref: the player 'player' has no TouchLook"));
}

// ---- the camcorder switches ----

TEST_F(SettingsTest, TheSwitchesWriteTheirKeyWhenTheyStart) {
    struct Case {
        const char* type;
        const char* key;
        int before, after;
    };
    // Each key starts at the opposite of the value expected afterwards, so a switch that writes
    // nothing fails.
    const Case cases[] = {{"ONHorrorP", "CameraHoror", 0, 1},
                          {"OFFHorrorP", "CameraHoror", 1, 0},
                          {"PRCam", "CameraONOFF", 1, 0}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(c.key, c.before);
        add(std::string(R"({"id": "switch", "components": [{"type": ")") + c.type + R"("}]})");
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.before) << "not before the first frame";
        rt.tick();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.after) << c.type;
        // Removes the object so that the next case can reuse the id "switch".
        rt.clear();
    }
}

// The camcorder's readiness and the options' horror-effect marks: only a stored 1 shows the
// "on" object; 0, another value or nothing stored shows the other one.
TEST_F(SettingsTest, SwitchMarksShowTheStoredStateWhenTheyStart) {
    struct Case {
        const char* type;
        const char* key;
        const char* on;
        const char* off;
    };
    const Case marks[] = {{"CameraPreffs", "CameraONOFF", "CameraRedy", "CameraNOT"},
                          {"HorrorMarks", "CameraHoror", "OnMark", "OffMark"}};
    // A marker for "store nothing"; it is not written to the preferences itself.
    const int missing = -1;
    for (const Case& c : marks) {
        const Strings objects = {c.on, c.off};
        for (int stored : {1, 0, missing, 2}) {
            const Strings expected = {stored == 1 ? c.on : c.off};
            if (stored != missing) PlayerPrefs::SetInt(c.key, stored);
            add(std::string(R"({"id": "marks", "components": [{"type": ")") + c.type + "\"" +
                refs(objects) + "}]}" + flipped(objects, expected));
            rt.tick();
            EXPECT_EQ(shownOf(objects), expected) << c.key << " " << stored;
            rt.clear();
            // Without this the pass for the missing key would still find the 0 stored by the pass
            // before it.
            PlayerPrefs::DeleteAll();
        }
    }
}

}  // namespace
