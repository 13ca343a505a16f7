// The immediate-mode GUI: two passes a frame, the draw list in depth order, styles and
// tints, and buttons that report the frame they are clicked.
#include "UITestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// Notes every GUI pass it is called in and draws a fixed scene: two labels at depth 5 around
// a texture at depth -3 and a box at depth 0.
class Painter : public Behaviour {
public:
    std::vector<int> passes;
    std::unique_ptr<Texture2D> picture = Texture2D::Create("black", 4, 4);
    void OnGUI() override {
        passes.push_back(Runtime::current().guiPass());
        GUI::depth = 5;
        GUI::Label(Rect(0, 0, 100, 20), "first");
        GUI::depth = -3;
        GUI::DrawTexture(Rect(0, 0, 1280, 720), picture.get());
        GUI::depth = 0;
        GUI::Box(Rect(10, 10, 50, 50), "");
        GUI::depth = 5;
        GUI::Label(Rect(0, 30, 100, 20), "second");
    }
    ENGINE_REFLECT_AS(Painter, "UiTestPainter")
};

// Draws one button and notes the frames on which it reports a click.
class Clicker : public Behaviour {
public:
    Rect rect{100, 100, 200, 50};  // top-left GUI pixels: y 570..620 from the bottom
    Matrix4x4 matrix;
    std::vector<int> clickedFrames;
    void OnGUI() override {
        GUI::matrix = matrix;
        if (GUI::Button(rect, "Abort")) clickedFrames.push_back(Time::frameCount);
    }
    ENGINE_REFLECT_AS(Clicker, "UiTestClicker")
};

class GUITest : public UITest {};

TEST_F(GUITest, EveryGUIHookRunsTwicePerFrameLayoutThenPaint) {
    auto* p = GameObject::Create("painter")->AddComponent<Painter>();
    rt.runFrames(3);
    EXPECT_EQ(p->passes, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(GUITest, DrawListIsBackToFrontLowerDepthLastAndStableWithinADepth) {
    GameObject::Create("painter")->AddComponent<Painter>();
    rt.tick(kDt);
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 4u);  // the layout pass drew nothing
    std::vector<std::pair<GUIDrawKind, int>> order;
    for (auto& d : list) order.push_back({d.kind, d.depth});
    EXPECT_EQ(order, (std::vector<std::pair<GUIDrawKind, int>>{{GUIDrawKind::Label, 5},
                                                               {GUIDrawKind::Label, 5},
                                                               {GUIDrawKind::Box, 0},
                                                               {GUIDrawKind::Texture, -3}}));
    EXPECT_EQ(list[0].text, "first");
    EXPECT_EQ(list[1].text, "second");
    EXPECT_EQ(list[3].texture, "black");
    EXPECT_EQ(list[3].rect, Rect(0, 0, 1280, 720));
}

TEST_F(GUITest, EachDrawnLabelIsReportedOncePerFrameFromThePaintPass) {
    GameObject::Create("painter")->AddComponent<Painter>();
    rt.runFrames(2);
    EXPECT_EQ(guiTexts, (Strings{"first", "second", "first", "second"}));
}

// A label's tint is GUI colour x content colour x text colour, clamped; state set in one pass
// does not leak into the next.
class Tinter : public Behaviour {
public:
    void OnGUI() override {
        GUI::Label(Rect(0, 0, 10, 10), "plain");
        GUI::color = Color(1, 1, 1, 0.5f);
        GUI::contentColor = Color(0.5f, 1, 1, 1);
        GUIStyle loud;
        loud.fontSize = 36;
        loud.normal.textColor = Color(10, 10, 10.5f, 10);
        GUI::Label(Rect(0, 0, 10, 10), "loud", loud);
        GUI::Label(Rect(0, 0, 10, 10), "tinted");
        GUI::depth = 7;
    }
    ENGINE_REFLECT_AS(Tinter, "UiTestTinter")
};

TEST_F(GUITest, LabelTintMultipliesTheGUIColoursAndSaturatesAndPassesStartFresh) {
    GameObject::Create("tinter")->AddComponent<Tinter>();
    rt.runFrames(2);
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].color, Color::white);  // the pass before set depth 7: it did not carry over
    EXPECT_EQ(list[0].depth, 0);
    EXPECT_EQ(list[1].color, Color::white);  // (5, 10, 10.5, 5) saturates
    EXPECT_EQ(list[1].fontSize, 36);
    EXPECT_EQ(list[2].color, Color(0.5f, 1, 1, 0.5f));
}

TEST_F(GUITest, ButtonIsTrueOnlyOnTheFrameAPressOverItEndsOverIt) {
    struct Case {
        const char* name;
        Vector2 down, up;  // bottom-left screen pixels
        bool clicks;
        float scale = 1;  // GUI::matrix
    };
    const Vector2 inside{150, 600}, outside{150, 300};
    const Case cases[] = {
        {"down and up inside", inside, inside, true},
        {"released outside", inside, outside, false},
        {"pressed outside", outside, inside, false},
        // Scaled by 2 the button covers x 200..600, y 200..300 from the top: 420..520 up.
        {"inside the scaled button", {300, 470}, {300, 470}, true, 2},
        {"inside only where it was before scaling", inside, inside, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUI::reset();
        auto* clicker = GameObject::Create("clicker")->AddComponent<Clicker>();
        clicker->matrix = Matrix4x4::Scale({c.scale, c.scale, 1});
        press(c.down);
        Input::setPointer(c.up.x, c.up.y);
        release();
        int releaseFrame = Time::frameCount;
        EXPECT_EQ(GUI::drawList().at(0).rect,
                  Rect(100 * c.scale, 100 * c.scale, 200 * c.scale, 50 * c.scale));
        rt.runFrames(2);
        EXPECT_EQ(clicker->clickedFrames,
                  c.clicks ? std::vector<int>{releaseFrame} : std::vector<int>{});
        Destroy(clicker->gameObject());
        rt.flushDestroyed();
    }
}

class OffClicker : public Clicker {
public:
    void OnGUI() override {
        GUI::enabled = false;
        Clicker::OnGUI();
    }
    ENGINE_REFLECT_AS(OffClicker, "UiTestOffClicker", BASE(Clicker))
};

class Blank : public Behaviour {
public:
    void OnGUI() override { GUI::DrawTexture(Rect(0, 0, 1, 1), nullptr); }
    ENGINE_REFLECT_AS(Blank, "UiTestBlank")
};

TEST_F(GUITest, DisabledGUIButtonsDoNotReact) {
    auto* off = GameObject::Create("off")->AddComponent<OffClicker>();
    click({150, 600});
    rt.tick(kDt);
    EXPECT_TRUE(off->clickedFrames.empty());
}

TEST_F(GUITest, NullTextureDrawsNothingAndWarnsOnce) {
    LogCapture log;
    GameObject::Create("blank")->AddComponent<Blank>();
    rt.runFrames(2);
    EXPECT_TRUE(GUI::drawList().empty());
    int warnings = 0;
    for (auto& e : log.entries()) warnings += e.text.find("DrawTexture") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
