// The 2D layers drawn over a picture in a real GL context: the fader's texture with alpha,
// labels where their rectangle is (Latin and Cyrillic), depth order, the canvas and toolkit
// under the immediate-mode GUI, and placeholders for what cannot be drawn.
#include <functional>
#include <memory>

#include "GuiFxSupport.h"
#include "platform/core/Engine.h"
#include "platform/gl/GuiPainter.h"
#include "platform/render/Camera.h"
#include "platform/ui/UI.h"

using namespace engine;
using namespace guifx;

namespace {

constexpr int kW = 160, kH = 120;

// Draws whatever the test asks from its OnGUI hook.
class GuiScript : public Behaviour {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
    ENGINE_REFLECT_AS(GuiScript, "GuiFxTestScript")
};

class GuiPainterTest : public GlContext {
protected:
    // Hides the base version of the same name, so it has to call it, and first: the painter and
    // target need the GL context. ready_ is then narrowed to include them, which lets the skip in
    // the base SetUp() cover a painter that fails to start as well.
    static void SetUpTestSuite() {
        GlContext::SetUpTestSuite();
        if (!ready_) return;
        painter_ = new gl::GuiPainter();
        target_ = new gl::RenderTarget();
        std::string error;
        ready_ = painter_->init(LOWLIGHT_SOURCE_DIR "/content", error) && target_->ensure(kW, kH);
    }
    // The painter and target go before the base teardown, which deletes the window and its
    // context.
    static void TearDownTestSuite() {
        delete painter_;
        delete target_;
        painter_ = nullptr;
        target_ = nullptr;
        GlContext::TearDownTestSuite();
    }
    void SetUp() override {
        GlContext::SetUp();
        // A skip in the base SetUp() returns from that function alone, so without this check the
        // set-up would carry on here.
        if (IsSkipped()) return;
        Screen::setDisplay(kW, kH);
        script = GameObject::Create("Script")->AddComponent<GuiScript>();
    }

    // A w x h texture of one colour, kept for the test.
    Texture2D* texture(Color32 c, int w = 1, int h = 1) {
        textures.push_back(Texture2D::Create("plain", w, h));
        Texture2D* t = textures.back().get();
        for (size_t i = 0; i < t->pixels.size(); i += 4)
            t->pixels[i] = c.r, t->pixels[i + 1] = c.g, t->pixels[i + 2] = c.b,
            t->pixels[i + 3] = c.a;
        return t;
    }
    // One frame of the game, then the 2D layers painted over `background`.
    Pixels paint(Color background = Color::black) {
        rt.tick(1.0 / 60);
        glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
        glViewport(0, 0, kW, kH);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->paint(kW, kH);
        Pixels out;
        gl::readPixels(target_->framebuffer(), kW, kH, out);
        return out;
    }
    static Rgb at(const Pixels& p, int x, int y) { return pixelAt(p, kW, x, y); }
    // The channels must add up to more than 120, an average above 40, which leaves out the
    // faintest edges of smoothed glyphs. It works on a dark background; on plain red, every pixel
    // would count.
    static bool ink(Rgb c) { return c.r + c.g + c.b > 3 * 40; }

    // Pixels with ink inside and outside a rectangle (widened by `margin`).
    struct InkCount {
        int inside = 0, outside = 0;
    };
    static InkCount inkAround(const Pixels& p, const Rect& r, float margin) {
        InkCount n;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!ink(at(p, x, y))) continue;
                // Left and top edges count as inside, right and bottom ones do not. For Rect(20,
                // 30, 100, 24) and a margin of 1, that is x from 19 to 120 and y from 29 to 54.
                bool in = x >= r.x - margin && x < r.xMax() + margin && y >= r.y - margin &&
                          y < r.yMax() + margin;
                (in ? n.inside : n.outside)++;
            }
        return n;
    }

    Runtime rt;
    // Belongs to its GameObject, not to the test; null until SetUp() gets past the skip.
    GuiScript* script = nullptr;
    std::vector<std::unique_ptr<Texture2D>> textures;

    static inline gl::GuiPainter* painter_ = nullptr;
    static inline gl::RenderTarget* target_ = nullptr;
};

TEST_F(GuiPainterTest, TheFadersTextureCoversTheScreenByItsAlpha) {
    struct Case {
        float alpha;
        Rgb expected;
    };
    // Black over red leaves 255 * (1 - alpha) of the red: 0, 255, and 127.5 for a half, which is
    // why red is allowed 3 levels of rounding.
    const Case cases[] = {{1, {0, 0, 0}}, {0, {255, 0, 0}}, {0.5f, {128, 0, 0}}};
    Texture2D* black = texture({0, 0, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        script->draw = [&] {
            GUI::color = Color(1, 1, 1, c.alpha);
            GUI::DrawTexture(Rect(0, 0, kW, kH), black);
        };
        Pixels p = paint(Color::red);
        // Two opposite corners and the middle, so a picture that stops short of an edge is
        // noticed.
        for (auto [x, y] : {std::pair{0, 0}, {kW - 1, kH - 1}, {kW / 2, kH / 2}}) {
            Rgb got = at(p, x, y);
            EXPECT_NEAR(got.r, c.expected.r, 3) << x << ", " << y;
            EXPECT_EQ(got.g, 0);
        }
    }
}

TEST_F(GuiPainterTest, ALabelsInkStaysInItsRectangle) {
    const Rect r(20, 30, 100, 24);
    script->draw = [&] { GUI::Label(r, "Lowlight"); };
    InkCount n = inkAround(paint(), r, 1);
    EXPECT_GT(n.inside, 40);
    EXPECT_EQ(n.outside, 0);
}

// Finds the average position of the ink and compares it with the expected place as a share of the
// screen. The tolerance of 0.1 is 16 pixels across and 12 down: enough for the size of the
// letters, but too little to confuse two alignments.
TEST_F(GuiPainterTest, LabelsSitInTheirRectangleByAlignment) {
    struct Case {
        TextAnchor alignment;
        float x, y;  // where the ink's centre should be, in parts of the screen
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0.1f, 0.1f},
                          {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 0.9f, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        GUIStyle style;
        style.alignment = c.alignment;
        style.fontSize = 14;
        script->draw = [&] { GUI::Label(Rect(0, 0, kW, kH), "Ab", style); };
        Pixels p = paint();
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (ink(at(p, x, y))) sx += x, sy += y, n += 1;
        // Also keeps the divisions below from running with n at zero.
        ASSERT_GT(n, 10);
        EXPECT_NEAR(sx / n / kW, c.x, 0.1);
        EXPECT_NEAR(sy / n / kH, c.y, 0.1);
    }
}

TEST_F(GuiPainterTest, ACyrillicLabelDrawsItsOwnGlyphs) {
    const Rect r(10, 10, 140, 40);
    GUIStyle style;
    style.fontSize = 24;
    std::string text;
    // `text` is captured by reference, so changing the string between the two paints changes the
    // label without a new lambda.
    script->draw = [&] { GUI::Label(r, text, style); };
    text = "Жук";
    Pixels cyrillic = paint();
    text = "\xEE\x80\x80\xEE\x80\x80\xEE\x80\x80";  // three code points the font lacks
    Pixels missing = paint();
    EXPECT_GT(inkAround(cyrillic, r, 1).inside, 40);
    EXPECT_EQ(inkAround(cyrillic, r, 1).outside, 0);
    // Both strings have three code points, so if the Cyrillic letters fell back to the
    // missing-glyph box the two pictures would match. The share asked for, 0.01 of 19200 pixels,
    // is 192 pixels.
    EXPECT_GT(changedShare(cyrillic, missing), 0.01) << "drawn as missing-glyph boxes";
    for (size_t i = 0; i < cyrillic.size(); i += 4)
        ASSERT_FALSE(cyrillic[i] > 200 && cyrillic[i + 1] < 60 && cyrillic[i + 2] > 200)
            << "magenta placeholder";
}

TEST_F(GuiPainterTest, LowerDepthDrawsOnTopWhateverTheCallOrder) {
    struct Case {
        int redDepth, blueDepth;
        bool redFirst;
        Rgb onTop;
    };
    // In the first case red is called first and still ends on top, so depth must outweigh call
    // order. In the second, red is also called last, and the result must not change.
    const Case cases[] = {{0, 5, true, {255, 0, 0}},
                          {0, 5, false, {255, 0, 0}},
                          {5, 0, true, {0, 0, 255}},
                          {3, 3, true, {0, 0, 255}}};  // a tie: the later call wins
    Texture2D* red = texture({255, 0, 0, 255});
    Texture2D* blue = texture({0, 0, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.redDepth << " " << c.blueDepth << " " << c.redFirst);
        script->draw = [&] {
            auto draw = [](Texture2D* t, int depth, Rect r) {
                // GUI::depth is a global that applies to the calls after it, so it is set again
                // before each picture.
                GUI::depth = depth;
                GUI::DrawTexture(r, t);
            };
            // The squares share x from 50 to 90 and y from 30 to 90, where the overlap is sampled
            // at (70, 60). The points (20, 20) and (120, 100) lie in one square each and show that
            // both were drawn.
            const Rect left(10, 10, 80, 80), right(50, 30, 80, 80);
            if (c.redFirst) draw(red, c.redDepth, left);
            draw(blue, c.blueDepth, right);
            if (!c.redFirst) draw(red, c.redDepth, left);
        };
        Pixels p = paint();
        Rgb overlap = at(p, 70, 60);
        EXPECT_EQ(overlap.r, c.onTop.r);
        EXPECT_EQ(overlap.b, c.onTop.b);
        EXPECT_EQ(at(p, 20, 20).r, 255);    // red alone
        EXPECT_EQ(at(p, 120, 100).b, 255);  // blue alone
    }
}

// Stacks three layers and samples where different ones are uppermost. The blue toolkit picture
// fills the screen; the green bar is 40 high around the middle, so it spans y 40 to 80, and its
// half fill ends at x = 80. The red square covers x 0 to 20 and y 50 to 70, over the filled part
// of the bar.
TEST_F(GuiPainterTest, TheToolkitAndCanvasesDrawUnderTheImmediateGui) {
    GameObject* hudEye = GameObject::Create("HudCamera");
    auto* cam = hudEye->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kH / 2.0f;  // one metre a pixel
    hudEye->AddComponent<HudCamera>();
    GameObject* sprite = GameObject::Create("Gauge");
    sprite->transform()->setPosition({0, 0, 1});
    sprite->transform()->setLocalScale({kW, kH, 1});
    auto* gauge = sprite->AddComponent<HudTexture>();
    gauge->mainTexture = texture({0, 0, 255, 255});

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* bar =
        RectTransform::CreateElement("Bar", canvas, {0, 0}, {kW, 40})->AddComponent<UIImage>();
    bar->color = Color::green;
    bar->setFillAmount(0.5f);  // the left half only

    Texture2D* red = texture({255, 0, 0, 255});
    script->draw = [&] { GUI::DrawTexture(Rect(0, 50, 20, 20), red); };
    Pixels p = paint();
    EXPECT_EQ(at(p, 120, 10).b, 255);  // the toolkit under everything
    EXPECT_EQ(at(p, 40, 60).g, 255);   // the canvas over it, left half filled
    // Inside the bar's rectangle but past its fill, so the toolkit shows through.
    EXPECT_EQ(at(p, 120, 60).b, 255);
    EXPECT_EQ(at(p, 10, 60).r, 255);  // the immediate-mode GUI on top
}

TEST_F(GuiPainterTest, UndrawablePicturesShowMagentaAndWarnOnceNamingThem) {
    // Made before anything is painted, so that it catches the warnings.
    LogCapture log;
    Assets::setContentRoot(LOWLIGHT_SOURCE_DIR "/tests/platform/gl/content");
    textures.push_back(Texture2D::Create("broken", 0, 0));
    Texture2D* broken = textures.back().get();
    script->draw = [&] { GUI::DrawTexture(Rect(0, 0, 40, 40), broken); };
    GameObject* hudEye = GameObject::Create("HudCamera");
    hudEye->AddComponent<Camera>()->orthographic = true;
    hudEye->AddComponent<HudCamera>();
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->setPosition({3, 0, 1});
    icon->AddComponent<HudSprite>()->spriteName = "no_such_sprite";

    // Painted twice so that a warning repeated per frame would show: two bad pictures over two
    // frames must still give a count of 2.
    paint();
    Pixels p = paint();
    Rgb gui = at(p, 20, 20);
    EXPECT_TRUE(gui.r == 255 && gui.g == 0 && gui.b == 255);
    // 80 + 12 * 3 = 116 across and 60 down, the centre of a sprite 12 pixels wide.
    Rgb hud = at(p, kW / 2 + kH / 10 * 3, kH / 2);  // 3 m right at 12 px a metre
    EXPECT_TRUE(hud.r == 255 && hud.g == 0 && hud.b == 255);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.contains("'broken'"));
    EXPECT_TRUE(log.contains("'no_such_sprite'"));
}

// Uses a painter of its own, because the suite's has its font loaded. A missing font must not make
// init() fail; it costs the labels and a warning that names the file.
TEST_F(GuiPainterTest, WithoutItsFontThePainterWarnsAndStillDrawsPictures) {
    LogCapture log;
    gl::GuiPainter bare;
    std::string error;
    ASSERT_TRUE(bare.init("/nonexistent/content", error)) << error;
    EXPECT_TRUE(log.contains("DejaVuSans.ttf"));
    Texture2D* black = texture({0, 0, 0, 255});
    script->draw = [&] {
        GUI::DrawTexture(Rect(0, 0, kW, kH), black);
        GUI::Label(Rect(0, 0, kW, kH), "not drawn");
    };
    // The steps of paint() are written out here because that helper draws with painter_, not with
    // `bare`.
    rt.tick(1.0 / 60);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    bare.paint(kW, kH);
    Pixels p;
    gl::readPixels(target_->framebuffer(), kW, kH, p);
    // The clear colour was red, so a red level of 0 shows that the black picture was drawn.
    EXPECT_EQ(at(p, kW / 2, kH / 2).r, 0);
}

}  // namespace
