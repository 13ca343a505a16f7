// The scene initialisers: each member's row per stored preset, the in-level preset operations,
// and how they meet the frame-rate components and a camera without its effects.
#include "SettingsTest.h"
#include "platform/effects/Effects.h"
#include "platform/render/RenderSettings.h"
#include "settings/QualityInitializer.h"

using namespace engine;
using namespace settingstest;

namespace {

// Flags of a row. K is not the same as OFF: it demands that the object or effect keeps whatever
// state it was loaded with, which is why every row is run from both starting states.
enum Sw { K, OFF, ON };  // left alone, switched off, switched on
// Marks a number that the row leaves alone. It works because no row asks for a negative distance;
// fps uses 0 for the same purpose.
constexpr float kKeep = -1;

// The expected outcome of one initialiser type for one stored preset. The rows are filled by
// position, so a field added or moved here shifts the meaning of every line in kRows.
struct Row {
    const char* type;
    int seting;
    // Medium is K for the types that have no such field. The object is still in the scene, and the
    // test checks that it was not touched.
    Sw ultra, high, medium;
    float farClip, fogStart, fogEnd;
    int quality;  // -1: left alone
    // With kKeep the expected distance depends on quality: a row that sets a level gets that
    // level's own distance, and a row that leaves the level alone keeps the 7 from before loading.
    float shadows;
    int fps;  // 0: left alone
    Sw mobileBloom, optimizedBloom, colorGlow, noiseScratches;
};

// Before the scene loads: a state no row gives, so that "left alone" shows.
constexpr float kFarClip = 999, kFogStart = 1, kFogEnd = 2, kShadows = 7;
// Neither number occurs in any row, so a result of 2 or 17 can only mean that the value was not
// written.
constexpr int kQuality = 2, kFps = 17;

// clang-format off
const Row kRows[] = {
    {"GlobalSettingsG",    4, OFF, OFF, OFF, 30, 15, 30, 0, 60, 0, OFF, K, K, K},
    {"GlobalSettingsG",    3, OFF, OFF, ON,  35, 15, 35, 3, 60, 0, OFF, K, K, K},
    {"GlobalSettingsG",    2, OFF, ON,  ON,  50, 30, 50, 4, 60, 0, ON,  K, K, K},
    {"GlobalSettingsG",    1, ON,  ON,  ON,  55, 35, 55, 5, 60, 0, ON,  K, K, K},
    {"GlobalSettingsToon", 4, OFF, OFF, OFF, 20, 10, 20, 0, 10, 0, OFF, K, K, K},
    {"GlobalSettingsToon", 3, OFF, OFF, ON,  30, 18, 30, 3, 18, 0, OFF, K, K, K},
    {"GlobalSettingsToon", 2, OFF, ON,  ON,  35, 20, 35, 4, 20, 0, ON,  K, K, K},
    {"GlobalSettingsToon", 1, ON,  ON,  ON,  40, 25, 40, 5, 25, 0, ON,  K, K, K},
    {"IntroSetap",         4, OFF, OFF, OFF, 50,  kKeep, kKeep, 0, 60, 0, OFF, K, K, OFF},
    {"IntroSetap",         3, OFF, OFF, ON,  60,  kKeep, kKeep, 3, 60, 0, OFF, K, K, ON},
    {"IntroSetap",         2, OFF, ON,  ON,  100, kKeep, kKeep, 4, 60, 0, ON,  K, K, ON},
    {"IntroSetap",         1, ON,  ON,  ON,  100, kKeep, kKeep, 5, 60, 0, ON,  K, K, ON},
    {"GlobalSettingsL1",   4, OFF, OFF, K, kKeep, kKeep, kKeep, 0, kKeep, 30, K, OFF, K, K},
    {"GlobalSettingsL1",   3, OFF, OFF, K, kKeep, kKeep, kKeep, 3, kKeep, 50, K, OFF, K, K},
    {"GlobalSettingsL1",   2, OFF, ON,  K, kKeep, kKeep, kKeep, 4, kKeep, 60, K, OFF, K, K},
    {"GlobalSettingsL1",   1, ON,  ON,  K, kKeep, kKeep, kKeep, 5, kKeep, 60, K, OFF, K, K},
    {"GlobalSettingsLL",   4, OFF, OFF, K, kKeep, kKeep, kKeep, 0, kKeep, 30, K, OFF, OFF, K},
    {"GlobalSettingsLL",   3, OFF, OFF, K, kKeep, kKeep, kKeep, 3, kKeep, 60, K, OFF, OFF, K},
    {"GlobalSettingsLL",   2, OFF, ON,  K, kKeep, kKeep, kKeep, 4, kKeep, 60, K, ON,  OFF, K},
    {"GlobalSettingsLL",   1, ON,  ON,  K, kKeep, kKeep, kKeep, 5, kKeep, 60, K, ON,  ON,  K},
    {"GSDD",               4, OFF, OFF, K, kKeep, kKeep, kKeep, 0, kKeep, 30, K, OFF, OFF, K},
    {"GSDD",               3, OFF, OFF, K, kKeep, kKeep, kKeep, 3, kKeep, 60, K, OFF, OFF, K},
    {"GSDD",               2, OFF, ON,  K, kKeep, kKeep, kKeep, 4, kKeep, 60, K, ON,  OFF, K},
    {"GSDD",               1, ON,  ON,  K, kKeep, kKeep, kKeep, 5, kKeep, 60, K, ON,  ON,  K},
    // no preset chosen, or one that does not exist: the scene stays as loaded
    {"GlobalSettingsG",    0, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
    {"GlobalSettingsToon", 0, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
    {"IntroSetap",         0, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
    {"GlobalSettingsL1",   0, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
    {"GlobalSettingsLL",   0, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
    {"GSDD",               0, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
    {"GlobalSettingsG",    5, K, K, K, kKeep, kKeep, kKeep, -1, kKeep, 0, K, K, K, K},
};
// clang-format on

bool hasMedium(const std::string& type) {
    // Has to agree with kRows: a type listed here gets a "Medium" reference in its JSON, and one
    // missing here is loaded without it, so rows expecting ON or OFF for medium would fail.
    return type == "GlobalSettingsG" || type == "GlobalSettingsToon" || type == "IntroSetap";
}

// Fixture that loads a complete scene around one initialiser. Everything it checks is set up
// before the objects are added, because the initialisers act as they are created and no frame is
// run.
class InitializerScene : public SettingsTest {
protected:
    // A player camera with the four effects, the three detail groups, and the initialiser (its
    // Medium field only where the member has one), every flag starting at `initially`.
    void load(const std::string& type, bool initially, const char* cameraEffects = nullptr) {
        const std::string b = initially ? "true" : "false";
        // A null cameraEffects gives the camera all four effects, and an empty string gives it
        // none. Any other text must begin with a comma, since it is pasted directly behind the
        // Camera component.
        const std::string effects =
            cameraEffects ? cameraEffects
                          : R"(, {"type": "MobileBloomEffect", "enabled": )" + b +
                                R"(}, {"type": "OptimizedBloomEffect", "enabled": )" + b +
                                R"(}, {"type": "ColorGlowEffect", "enabled": )" + b +
                                R"(}, {"type": "NoiseScratchesEffect", "enabled": )" + b + "}";
        RenderSettings::fogStartDistance = kFogStart;
        RenderSettings::fogEndDistance = kFogEnd;
        // The level goes first because setting it brings that level's own shadow distance, which
        // would overwrite the kShadows assigned on the next line if the two were swapped.
        QualitySettings::SetQualityLevel(kQuality);
        QualitySettings::shadowDistance = kShadows;
        Application::setTargetFrameRate(kFps);
        // The far clip plane is written out in the JSON and has to stay equal to kFarClip, which
        // the rows marked kKeep are compared with. The three groups are always placed, even for a
        // type that never refers to "medium".
        add(R"({"id": "cam", "components": [{"type": "Camera", "farClipPlane": 999})" + effects +
            R"(]}, {"id": "ultra", "active": )" + b + R"(}, {"id": "high", "active": )" + b +
            R"(}, {"id": "medium", "active": )" + b + R"(}, {"id": "setup", "components": [
                {"type": ")" +
            type + R"(", "PlayerCamera": {"ref": "cam"},
                 "Ultra": {"ref": "ultra"}, "High": {"ref": "high"})" +
            (hasMedium(type) ? R"(, "Medium": {"ref": "medium"})" : "") + "}]}");
    }
    template <class E>
    bool effectOn() const {
        // Precondition: the camera has the effect, as the lookup is dereferenced without a check.
        // Do not use it after a load with an empty effect list.
        return on<E>("cam")->enabled();
    }
};

// Each row is paired with a bool for the starting state. A flag expected ON proves little when it
// starts on, and one expected OFF proves little when it starts off; the pair covers both.
class InitializerRow : public InitializerScene,
                       public ::testing::WithParamInterface<std::tuple<Row, bool>> {};

TEST_P(InitializerRow, AppliesTheRowOfTheStoredPresetWhenCreated) {
    const auto& [row, initially] = GetParam();
    PlayerPrefs::SetInt("seting", row.seting);
    // Allows shadows, so that the distances in the rows take effect. The case without them has its
    // own test below.
    PlayerPrefs::SetInt("shadow", 1);
    load(row.type, initially);

    // K expects the starting state back, so it gives true in a _fromOn run and false in a _fromOff
    // run, while ON and OFF give the same answer in both.
    auto flag = [&](Sw s) { return s == K ? initially : s == ON; };
    // For farClip, a row value of 30 is expected as 30, and kKeep is expected as the 999 from
    // before.
    auto num = [](float v, float before) { return v == kKeep ? before : v; };
    EXPECT_EQ(shown("ultra"), flag(row.ultra));
    EXPECT_EQ(shown("high"), flag(row.high));
    EXPECT_EQ(shown("medium"), flag(row.medium));
    EXPECT_EQ(on<Camera>("cam")->farClipPlane, num(row.farClip, kFarClip));
    EXPECT_EQ(RenderSettings::fogStartDistance, num(row.fogStart, kFogStart));
    EXPECT_EQ(RenderSettings::fogEndDistance, num(row.fogEnd, kFogEnd));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), row.quality < 0 ? kQuality : row.quality);
    // A row without shadows still sets the quality level, which brings that level's distance.
    const float levelShadows = QualitySettings::current().shadowDistance;
    // Three outcomes: GlobalSettingsToon with preset 4 expects its own 10, GSDD with preset 1
    // expects the distance belonging to level 5, and GSDD with preset 0 expects the untouched 7.
    EXPECT_EQ(QualitySettings::shadowDistance,
              num(row.shadows, row.quality < 0 ? kShadows : levelShadows));
    // GlobalSettingsL1 with preset 4 caps at 30, while the GlobalSettingsG rows carry 0 and must
    // leave the 17 in place.
    EXPECT_EQ(Application::targetFrameRate(), row.fps ? row.fps : kFps);
    EXPECT_EQ(effectOn<MobileBloomEffect>(), flag(row.mobileBloom));
    EXPECT_EQ(effectOn<OptimizedBloomEffect>(), flag(row.optimizedBloom));
    EXPECT_EQ(effectOn<ColorGlowEffect>(), flag(row.colorGlow));
    EXPECT_EQ(effectOn<NoiseScratchesEffect>(), flag(row.noiseScratches));
}

INSTANTIATE_TEST_SUITE_P(Settings, InitializerRow,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Bool()),
                         [](const auto& info) {
                             const Row& r = std::get<0>(info.param);
                             // Gives names such as GlobalSettingsG_seting4_fromOff. Type and
                             // preset together must be unique in kRows, or two tests would share a
                             // name.
                             return std::string(r.type) + "_seting" + std::to_string(r.seting) +
                                    (std::get<1>(info.param) ? "_fromOn" : "_fromOff");
                         });

// The row for preset 2 asks for a distance of 20, but "shadow" is not switched on in this test, so
// 0 must win. It also replaces the 7 set before loading.
TEST_F(InitializerScene, WithShadowsOffTheRowSetsNoShadowDistance) {
    PlayerPrefs::SetInt("seting", 2);
    load("GlobalSettingsToon", true);
    EXPECT_EQ(QualitySettings::shadowDistance, 0);
}

// Were the text "1" read as the number, the Ultra row would apply and give level 5, a far clip of
// 55 and a visible "ultra". Instead all three stay as loaded.
TEST_F(InitializerScene, APresetStoredAsAnotherTypeCountsAsNone) {
    PlayerPrefs::SetString("seting", "1");
    load("GlobalSettingsG", false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), kQuality);
    EXPECT_EQ(on<Camera>("cam")->farClipPlane, kFarClip);
    EXPECT_FALSE(shown("ultra"));
}

// The expected numbers repeat those of GlobalSettingsToon in kRows, for example MediumGet with
// quality 3 and far clip 30. Changing that type's rows means changing these too.
struct PresetOp {
    const char* op;
    int quality;
    float farClip;  // of GlobalSettingsToon's row
};

class PresetOperation : public InitializerScene, public ::testing::WithParamInterface<PresetOp> {};

TEST_P(PresetOperation, AppliesItsRowWithoutTouchingTheStoredPreset) {
    // With 7 stored the scene loads at level 2 and far clip 999, so whatever is measured after the
    // message comes from the operation alone. The final check that 7 is still there shows that the
    // choice lasts only for the level.
    PlayerPrefs::SetInt("seting", 7);  // no row: the scene loads untouched
    load("GlobalSettingsToon", true);
    GameObject::Find("setup")->SendMessage(GetParam().op);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), GetParam().quality);
    EXPECT_EQ(on<Camera>("cam")->farClipPlane, GetParam().farClip);
    EXPECT_EQ(PlayerPrefs::GetInt("seting"), 7);
}

INSTANTIATE_TEST_SUITE_P(Settings, PresetOperation,
                         ::testing::Values(PresetOp{"LowGet", 0, 20}, PresetOp{"MediumGet", 3, 30},
                                           PresetOp{"HighGet", 4, 35},
                                           PresetOp{"UltrahGet", 5, 40}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST(PresetOperations, OnlyTheMembersThatOfferThemRegisterThem) {
    const Strings ops = {"LowGet", "MediumGet", "HighGet", "UltrahGet"};
    // Asks the static type information directly, so no scene is needed. Each of the four operation
    // names must be found on these types and on neither of the two below.
    for (const TypeInfo* t : {&GlobalSettingsG::staticType(), &GlobalSettingsToon::staticType(),
                              &GlobalSettingsL1::staticType(), &GlobalSettingsLL::staticType()})
        for (const std::string& op : ops) EXPECT_NE(t->findOp(op), nullptr) << t->name << op;
    for (const TypeInfo* t : {&IntroSetap::staticType(), &GSDD::staticType()})
        for (const std::string& op : ops) EXPECT_EQ(t->findOp(op), nullptr) << t->name << op;
}

TEST_F(InitializerScene, ACameraWithoutTheEffectIsReportedAndTheRestOfTheRowApplies) {
    LogCapture log;
    PlayerPrefs::SetInt("seting", 1);
    // The empty string leaves the camera with no effects. The row wants mobile bloom on, which
    // cannot be done; the far clip of 55 and the now visible "ultra" show that the rest was
    // applied regardless.
    load("GlobalSettingsG", false, "");
    EXPECT_TRUE(log.contains(
        "setup: GlobalSettingsG: the player camera 'cam' has no MobileBloomEffect; left as it is"));
    EXPECT_EQ(on<Camera>("cam")->farClipPlane, 55);
    EXPECT_TRUE(shown("ultra"));
}

TEST_F(InitializerScene, WithoutAPlayerCameraTheRestOfTheRowApplies) {
    LogCapture log;
    PlayerPrefs::SetInt("seting", 4);
    // Built by hand because load always places a camera. Quality 0 and fog end 30 are the parts of
    // the row for preset 4 that can be checked without one.
    add(R"({"id": "setup", "components": [{"type": "GlobalSettingsG"}]})");
    EXPECT_TRUE(log.contains("GlobalSettingsG.PlayerCamera is not set"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(RenderSettings::fogEndDistance, 30);
}

// The frame-rate components run at their first frame, after the initialisers.
TEST_F(InitializerScene, AStoredFrameRateChoiceOverridesTheInitialisersCap) {
    PlayerPrefs::SetInt("seting", 2);  // GlobalSettingsLL: 60 fps
    PlayerPrefs::SetInt("FPS", 2);
    PlayerPrefs::SetInt("shadow", 1);
    load("GlobalSettingsLL", false);
    // FPSLevel is added after the initialiser has set its cap, but does its work only at the first
    // frame. So 60 is still in force before the tick, and the stored choice of 2 turns it into 50
    // after it.
    add(R"({"id": "fps", "components": [{"type": "FPSLevel"}]})");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    rt.tick();
    EXPECT_EQ(Application::targetFrameRate(), 50);
    EXPECT_EQ(QualitySettings::shadowDistance, 60);
}

}  // namespace
