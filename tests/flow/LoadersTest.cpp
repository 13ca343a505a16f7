// The loader family: each member's wait, target scene and fade; and what a scene that cannot
// be loaded leaves behind.
#include "flow/FlowTest.h"
#include "flow/LoadScene.h"

using namespace engine;
using namespace flowtest;

namespace {

// One row per loader type; the test derives its scene text, its time limits and the expected fader
// values from it.
struct LoaderCase {
    const char* type;
    double wait;  // [s] before the load starts
    const char* target;
    // True expects direction 1 at speed 0.5; false expects the fixture's starting values, -1 and
    // 0.3, to be untouched.
    bool fadesOut;
};

class LoaderFamily : public FlowTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderFamily, WaitsThenLoadsItsSceneAsynchronously) {
    const LoaderCase& c = GetParam();
    // LoadMainMenuG gets no LoadLevel in the scene text, so its target has to come from the
    // component itself.
    const bool named = std::string(c.type) != "LoadMainMenuG";
    scene("Loader", std::string(R"({"id": "loader", "components": [{"type": ")") + c.type +
                        (named ? R"(", "LoadLevel": "Next"}]})" : R"("}]})"));
    scene("Next", R"({"id": "floor"})");
    scene("MainMenu", R"({"id": "menu"})");
    // Every scene is listed in each case, so a loader that picks the wrong target shows up as a
    // wrong active scene and not as a failed load.
    buildList(R"(["Loader", "Next", "MainMenu"])");
    boot("Loader");

    // Returns -1 if nothing changes within a second after the wait, which then fails the lower
    // bound even for a wait of 0.
    const double took = secondsUntilSceneChange(c.wait + 1);
    EXPECT_EQ(active(), c.target);
    // The request goes out when the wait ends and completes in a following frame.
    EXPECT_GE(took, c.wait);
    // Three frames of slack: LoadDayDow, with a wait of 4 s, must arrive between 4 and 4.05 s.
    EXPECT_LE(took, c.wait + 3.0 / 60);
    EXPECT_EQ(FadeInOut::fadeDir, c.fadesOut ? 1 : -1);
    EXPECT_EQ(FadeInOut::fadeSpeed, c.fadesOut ? 0.5f : 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Loaders, LoaderFamily,
                         ::testing::Values(LoaderCase{"st", 1, "Next", false},
                                           LoaderCase{"LoadLevel", 2, "Next", false},
                                           LoaderCase{"LoadDayDow", 4, "Next", false},
                                           LoaderCase{"LoadDeltaTime", 0, "Next", false},
                                           LoaderCase{"LLLLI", 0, "Next", true},
                                           LoaderCase{"LoadMainMenuG", 2, "MainMenu", true}),
                         [](const auto& info) { return std::string(info.param.type); });

// One way for a load to fail: the target is missing from the build list, is not named, or is
// listed but has content that does not load.
struct FailCase {
    const char* name;
    const char* loader;  // component JSON of the object "loader"
    const char* scene;   // what it asks for
    bool startedByMenu;  // LoadScene runs only when a menu starts _Start
};

class UnloadableScene : public FlowTest, public ::testing::WithParamInterface<FailCase> {};

// A real fader is in this scene, unlike in LoaderFamily, because the test also checks that alpha
// moves back to clear.
TEST_P(UnloadableScene, IsReportedAndTheGameStaysFadedIn) {
    const FailCase& c = GetParam();
    scene("Loader", std::string(R"({"id": "fader", "components": [{"type": "FadeInOut"}]},)") +
                        R"({"id": "loader", "components": [)" + c.loader + "]}");
    // Listed in the build but holding an unknown component type, so it fails later than a name the
    // list does not have.
    content.write("scenes/Broken.json",
                  R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})");
    buildList(R"(["Loader", "Broken"])");
    // Capturing starts before the boot because a loader without a wait may report in its first
    // frames.
    LogCapture log;
    boot("Loader");
    rt.tick();
    if (c.startedByMenu) {
        auto* loader = GameObject::Find("loader")->GetComponent<LoadScene>();
        // Set as a menu would set it, so that the last check can show the failed load cleared it.
        loader->isLoading = true;
        loader->StartCoroutine("_Start");
    }

    // A negative result means the scene stayed for the whole 3 s.
    EXPECT_LT(secondsUntilSceneChange(3), 0);
    EXPECT_EQ(active(), "Loader");
    EXPECT_TRUE(log.contains(std::string("on 'loader': scene '") + c.scene +
                             "' could not be loaded; staying on 'Loader'"))
        << ::testing::PrintToString(log.texts(LogLevel::Error));
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    // Even at the slower speed of 0.3 a full fade takes about 1.7 s, so 3 s are enough to reach
    // the clamp at exactly 0.
    EXPECT_EQ(FadeInOut::alpha, 0);  // faded in again, not left black
    if (c.startedByMenu) {
        EXPECT_FALSE(GameObject::Find("loader")->GetComponent<LoadScene>()->isLoading);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loaders, UnloadableScene,
    ::testing::Values(FailCase{"NotListed", R"({"type": "LoadDeltaTime", "LoadLevel": "Nowhere"})",
                               "Nowhere", false},
                      FailCase{"NotListedWhileFading",
                               R"({"type": "LLLLI", "LoadLevel": "Nowhere"})", "Nowhere", false},
                      FailCase{"NoSceneNamed", R"({"type": "st"})", "", false},
                      FailCase{"ListedButBroken", R"({"type": "LLLLI", "LoadLevel": "Broken"})",
                               "Broken", false},
                      FailCase{"ProgressBarNotListed",
                               R"({"type": "LoadScene", "levelName": "Nowhere"})", "Nowhere", true},
                      FailCase{"ProgressBarBroken",
                               R"({"type": "LoadScene", "levelName": "Broken"})", "Broken", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
