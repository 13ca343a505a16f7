// The screen fader: its rate over both GUI passes, its clamp, its overlay, and the class-wide
// values carried from one scene into the next.
#include <algorithm>

#include "flow/FlowTest.h"
#include "platform/ui/GUI.h"

using namespace engine;
using namespace flowtest;

namespace {

// Draws a label at the default depth, to show the overlay goes in front of it.
class FlowLabel : public Behaviour {
public:
    void OnGUI() override {
        GUI::depth = 0;
        GUI::Label(Rect(10, 10, 100, 20), "menu");
    }
    ENGINE_REFLECT(FlowLabel)
};

struct FadeCase {
    const char* name;
    float speed;
    int dir;
    float alphaBefore;
    double seconds;
    float alphaAfter;
};

class FaderRate : public FlowTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FaderRate, MovesAtTwiceTheSpeedPerSecondAndClamps) {
    const FadeCase& c = GetParam();
    GameObject::Create("fader")->AddComponent<FadeInOut>();
    rt.tick();  // Start: black, fading in; the first frame of a run takes no time
    FadeInOut::fadeSpeed = c.speed;
    FadeInOut::fadeDir = c.dir;
    FadeInOut::alpha = c.alphaBefore;
    rt.runFrames(frames(c.seconds));
    EXPECT_NEAR(FadeInOut::alpha, c.alphaAfter, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Fader, FaderRate,
    ::testing::Values(FadeCase{"OutAtHalfIsHalfwayInHalfASecond", 0.5f, 1, 0, 0.5, 0.5f},
                      FadeCase{"OutAtHalfIsNotBlackBeforeOneSecond", 0.5f, 1, 0, 0.9, 0.9f},
                      FadeCase{"OutAtHalfIsBlackInOneSecond", 0.5f, 1, 0, 1.0, 1},
                      FadeCase{"OutAtInitialSpeed", 0.3f, 1, 0, 1.0, 0.6f},
                      FadeCase{"InAtInitialSpeed", 0.3f, -1, 1, 1.0, 0.4f},
                      FadeCase{"BlackStaysBlack", 0.5f, 1, 1, 0.5, 1},
                      FadeCase{"ClearStaysClear", 0.5f, -1, 0, 0.5, 0},
                      FadeCase{"DirectionZeroHolds", 0.5f, 0, 0.42f, 1.0, 0.42f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, FaderDrawsItsOverlayOverTheWholeScreenInFrontOfOtherGUI) {
    auto black = Texture2D::Create("black", 4, 4);
    GameObject* go = GameObject::Create("fader");
    go->AddComponent<FlowLabel>();
    go->AddComponent<FadeInOut>()->fadeOutTexture = black.get();
    rt.tick();  // the first frame of a run takes no time
    rt.runFrames(30);

    const auto& draws = GUI::drawList();
    ASSERT_FALSE(draws.empty());
    const GUIDraw& overlay = draws.back();  // back to front: the last is on top
    EXPECT_EQ(overlay.kind, GUIDrawKind::Texture);
    EXPECT_EQ(overlay.texture, "black");
    EXPECT_EQ(overlay.rect, Rect(0, 0, float(Screen::width()), float(Screen::height())));
    EXPECT_EQ(overlay.depth, -1000);
    EXPECT_NEAR(overlay.color.a, FadeInOut::alpha, 1e-6);
    EXPECT_NEAR(FadeInOut::alpha, 1 - 30 * 2 * 0.3f / 60, 1e-3);
}

TEST_F(FlowTest, FaderValuesOutliveTheSceneAndTheSpeedIsNotReset) {
    const std::string fader = R"({"id": "fader", "components": [{"type": "FadeInOut"}]})";
    scene("A", fader);
    scene("B", fader);
    scene("Plain", R"({"id": "floor"})");
    buildList(R"(["A", "B", "Plain"])");
    boot("A");
    rt.tick();  // the first frame of a run takes no time

    rt.runFrames(frames(1));  // the first scene of a run fades in at 0.3
    EXPECT_NEAR(FadeInOut::alpha, 0.4f, 1e-3);

    FadeInOut::fadeDir = 1;  // what a sequence does before it changes the scene
    FadeInOut::fadeSpeed = 0.5f;
    rt.runFrames(frames(1));
    EXPECT_EQ(FadeInOut::alpha, 1);

    SceneManager::LoadScene("B");
    rt.tick();
    ASSERT_EQ(active(), "B");
    rt.runFrames(frames(0.5));  // B's fader starts black and fades in at the kept 0.5
    EXPECT_EQ(FadeInOut::fadeDir, -1);
    EXPECT_EQ(FadeInOut::fadeSpeed, 0.5f);
    EXPECT_NEAR(FadeInOut::alpha, 0.5f, 0.02f);

    SceneManager::LoadScene("Plain");
    rt.tick();
    ASSERT_EQ(active(), "Plain");
    const float held = FadeInOut::alpha;
    FadeInOut::fadeDir = 1;  // nobody draws or advances the overlay here
    rt.runFrames(frames(1));
    EXPECT_EQ(FadeInOut::alpha, held);
    EXPECT_TRUE(std::none_of(GUI::drawList().begin(), GUI::drawList().end(),
                             [](const GUIDraw& d) { return d.kind == GUIDrawKind::Texture; }));
}

}  // namespace
