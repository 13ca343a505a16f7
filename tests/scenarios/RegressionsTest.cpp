// Level data that once crashed the program (tests/scenarios/regressions), played as reported:
// the run ends normally and the scene did what its data says.
#include <gtest/gtest.h>

#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

const std::string kContent = kSource + "/tests/scenarios/regressions";

using Regressions = ProgramTest;

TEST_F(Regressions, AKinematicTriggerSlidInToThePlayerByItsClip) {
    Result r =
        run({"--headless", "--content", kContent, "--scene", "KinematicTriggerIntoPlayer",
             "--seconds", "2", "--trace", "--dump", path("dump.json"), "--data-dir", path("data")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    Value dump;
    ASSERT_TRUE(readJson(path("dump.json"), dump));
    const Value* slider = objectAt(dump, "Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR((*slider->find("position"))[0].asNumber(), 0, 1e-4) << "the clip ran to its end";
    const Value* player = objectAt(dump, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR((*player->find("position"))[0].asNumber(), 0, 1e-3) << "a trigger does not shove";
}

}  // namespace
