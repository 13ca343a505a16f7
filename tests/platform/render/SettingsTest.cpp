// Render settings and quality levels: what a new run starts with, the quality file, and what
// game code changes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TempContent.h"

using namespace engine;
using testing_media::TempContent;

namespace {

// Exercises the global quality and fog settings, which are static and so outlive a single Runtime.
// The quality tests write a quality file, or leave it out, before they create the Runtime, then
// tick once and read the level that took effect. The fog test needs no file: it hands a settings
// block straight to RenderSettings. Both parts also check that faulty input leaves usable values
// in place and gets reported.
const char* kQuality = R"({"default": 3, "levels": [
    {"name": "Low", "shadowDistance": 0, "shadows": false, "resolutionScale": 0.5},
    {"name": "L1", "shadowDistance": 10}, {"name": "L2", "shadowDistance": 20},
    {"name": "Medium", "shadowDistance": 30}, {"name": "High", "shadowDistance": 60},
    {"name": "Ultra", "shadowDistance": 90, "antiAliasing": 4}]})";

TEST(Quality, FileNamesTheSixLevelsAndTheDefault) {
    TempContent content;
    content.write("quality.json", kQuality);
    Runtime rt;
    rt.tick();
    // The default is an index counted from 0, so 3 is Medium, with its distance of 30.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(QualitySettings::shadowDistance, 30);
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"Low", "L1", "L2", "Medium", "High", "Ultra"}));
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadowDistance, 0);
    EXPECT_EQ(QualitySettings::current().resolutionScale, 0.5f);
    QualitySettings::SetQualityLevel(5);
    QualitySettings::shadowDistance = 60;  // the game sets its own distance after the level
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(QualitySettings::shadowDistance, 60);
    LogCapture log;
    // The valid indices are 0 to 5. A level outside them is refused with a warning, and the
    // current level stays.
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"quality level 9 does not exist (0..5)"});
}

TEST(Quality, DistanceSetBeforeTheFirstFrameIsKept) {
    TempContent content;
    content.write("quality.json", kQuality);
    Runtime rt;
    // The default level's own distance is 30. The first tick still selects level 3 but must not
    // write its 30 over this 18.
    QualitySettings::shadowDistance = 18;  // a scene initialiser, as the scene loads
    rt.tick();
    EXPECT_EQ(QualitySettings::shadowDistance, 18);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST(Quality, WithoutAFileTheBuiltInLevelsApplyAndAFaultyFileSaysSo) {
    TempContent content;
    {
        // This run ends with the block, so the Runtime below starts afresh and meets the file.
        Runtime rt;
        rt.tick();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
        EXPECT_EQ(QualitySettings::names().front(), "Fastest");
    }
    std::string file = content.write("quality.json", R"({"levels": [{"name": "Only one"}]})");
    // Capturing begins before the Runtime exists, so an error logged by its constructor or by the
    // first tick is caught.
    LogCapture log;
    Runtime rt;
    rt.tick();
    // The file's single level is not mixed in: the built-in six apply as a whole.
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(
        log.texts(LogLevel::Error),
        std::vector<std::string>{
            file +
            ": \"levels\" must list exactly 6 quality levels (the built-in quality levels apply)"});
}

TEST(Fog, ANewRuntimeStartsClearAndSceneSettingsApplyWhole) {
    // Set before the Runtime is created, to show that a new one clears what an earlier run left.
    RenderSettings::fog = true;
    Runtime rt;
    EXPECT_FALSE(RenderSettings::fog);
    Value good = Value::object(), bad = Value::object();
    good.set("fog", true);
    good.set("fogStartDistance", 15);
    good.set("fogEndDistance", 30);
    good.set("fogColor", "#202020");
    std::string error;
    ASSERT_TRUE(RenderSettings::apply(good, error)) << error;
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogEndDistance, 30);
    EXPECT_NEAR(RenderSettings::fogFactor(15), 1, 1e-6f);
    // Linear fog is the share of the range still ahead: (30 - 22.5) / (30 - 15) = 0.5. At 40 the
    // same sum is negative and is held at 0.
    EXPECT_NEAR(RenderSettings::fogFactor(22.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(RenderSettings::fogFactor(40), 0, 1e-6f);
    // A valid member next to the faulty one: the start distance must stay 15 although 1 would be
    // acceptable by itself.
    bad.set("fogStartDistance", 1);
    bad.set("fogMode", "Thick");
    EXPECT_FALSE(RenderSettings::apply(bad, error));
    EXPECT_EQ(error, "render settings: \"fogMode\" is unknown or has a value of the wrong kind");
    EXPECT_EQ(RenderSettings::fogStartDistance, 15);  // nothing of the faulty block applied
}

}  // namespace
