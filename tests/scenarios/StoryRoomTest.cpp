// The story's room played by the real program: the opening lines, the phone that rings during
// them and is picked up for the call, the television smashed, the mobile phone declined and
// ringing again, the girl's exit, and the doorway that ends the level and starts the room again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class StoryRoom : public ProgramTest {};

TEST_F(StoryRoom, TheCallsTheEventsAndTheCompletionPlayInTurn) {
    Result r =
        run({"--headless", "--content", kSource + "/content", "--scene", "test/story", "--input",
             kSource + "/tests/scenarios/StoryRoom.input", "--trace", "--data-dir", path("data")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    Strings sounds;
    for (const std::string& clip : soundClips(r.out))
        if (clip != "story/tv_static") sounds.push_back(clip);
    EXPECT_EQ(sounds,
              (Strings{"story/voice/opening_01_en", "story/voice/opening_02_en", "story/ring",
                       "story/pickup", "story/tv_smash", "story/mobile_ring", "story/tap",
                       "story/voice/opening_03_en", "story/voice/intro_01_en", "story/mobile_ring",
                       "story/scream", "story/voice/intro_02_en", "story/voice/intro_03_en",
                       "story/voice/intro_04_en", "story/voice/opening_01_en"}))
        << r.out;
    // The doorway at about 27 s: 2 s of fading out, and the room again.
    std::vector<double> scenes;
    for (const std::string& line : linesOf(r.out))
        if (line.find(" scene test/story") != std::string::npos)
            scenes.push_back(std::stod(line.substr(line.find("T=") + 2)));
    ASSERT_EQ(scenes.size(), 2u) << r.out;
    EXPECT_NEAR(scenes[1], 29.3, 1.0);
}

}  // namespace
