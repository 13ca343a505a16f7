// Camera image effects drawn over a known picture in a real GL context: each one changes the
// picture and looks like what it is named after; several stack; none hands the picture back.
#include <functional>

#include "GuiFxSupport.h"
#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"
#include "platform/gl/EffectChain.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace guifx;

namespace {

// Uploads small generated pictures as textures, runs them through the effect chain for a camera,
// and reads the result back to measure it by colour, contrast or share of changed pixels. Effects
// are components on the camera's object, so a test picks them by adding, disabling or destroying
// components between calls. The checks use broad thresholds rather than exact pixels. The fixture
// owns the uploaded textures, while the result texture belongs to the chain.
constexpr int kW = 128, kH = 96;

// Squares of `size` pixels, white against a run of colours, or plain grey when size is 0.
Pixels picture(int size) {
    static const Rgb colours[] = {{180, 30, 30}, {30, 150, 40}, {40, 60, 200}, {90, 90, 90}};
    // Filled with 255, so alpha stays opaque when just the three colours are written below.
    Pixels p(size_t(kW) * kH * 4, 255);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgb c{128, 128, 128};
            if (size > 0) {
                int sx = x / size, sy = y / size;
                // Odd squares take a colour, even ones stay white. With size 8, pixel (8, 0) lies
                // in square (1, 0) and gets colour 0; pixel (24, 0) lies in square (3, 0) and gets
                // colour 1.
                c = (sx + sy) % 2 ? colours[(sx / 2 + sy) % 4] : Rgb{255, 255, 255};
            }
            uint8_t* px = &p[(size_t(y) * kW + size_t(x)) * 4];
            px[0] = uint8_t(c.r), px[1] = uint8_t(c.g), px[2] = uint8_t(c.b);
        }
    return p;
}

// Black and white squares of `size` pixels.
Pixels checkerboard(int size) {
    // Starts white and opaque; the loop blackens odd squares and leaves alpha alone. The size must
    // be at least 1, since it divides.
    Pixels p(size_t(kW) * kH * 4, 255);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((x / size + y / size) % 2)
                for (int c = 0; c < 3; ++c) p[(size_t(y) * kW + size_t(x)) * 4 + size_t(c)] = 0;
    return p;
}

// Sets up a camera and a chain on a live GL context, and offers helpers that upload a picture and
// read back what the chain made of it.
class EffectChainTest : public GlContext {
protected:
    void SetUp() override {
        GlContext::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the GL
        // calls below would run with no context.
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(chain.init(error)) << error;
        eye = GameObject::Create("Eye");
        camera = eye->AddComponent<Camera>();
    }
    void TearDown() override {
        for (unsigned t : textures) glDeleteTextures(1, &t);
    }

    unsigned source(const Pixels& p) {
        // Kept in the list so that TearDown deletes it, even when a check fails midway.
        textures.push_back(upload(p, kW, kH));
        return textures.back();
    }
    // The chain over `p`; the result must be a texture of the chain's own.
    Pixels apply(const Pixels& p, double time = 0) {
        unsigned in = source(p);
        unsigned out = chain.apply(*camera, in, kW, kH, time);
        EXPECT_NE(out, in) << "an effect is on, yet the picture came back untouched";
        return readTexture(out, kW, kH);
    }

    // Declared first, so it is built before the chain and destroyed after it.
    Runtime rt;
    gl::EffectChain chain;
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
    std::vector<unsigned> textures;
};

// Wraps the adding of one effect type, so a loop can treat them alike through the base pointer.
struct EffectCase {
    const char* name;
    std::function<ImageEffect*(GameObject*)> add;
};

// The glow test picks entries 5 and 6, the two blooms, by position; a new effect belongs at the
// end, or those indices must change too.
const EffectCase kEffects[] = {
    {"ArcadeTV", [](GameObject* g) { return g->AddComponent<ArcadeTVEffect>(); }},
    {"NightVision", [](GameObject* g) { return g->AddComponent<NightVisionEffect>(); }},
    {"TVNoise", [](GameObject* g) { return g->AddComponent<TVNoiseEffect>(); }},
    {"DrunkVision", [](GameObject* g) { return g->AddComponent<DrunkVisionEffect>(); }},
    {"Blur", [](GameObject* g) { return g->AddComponent<BlurEffect>(); }},
    {"MobileBloom", [](GameObject* g) { return g->AddComponent<MobileBloomEffect>(); }},
    {"OptimizedBloom", [](GameObject* g) { return g->AddComponent<OptimizedBloomEffect>(); }},
    {"ColorGlow", [](GameObject* g) { return g->AddComponent<ColorGlowEffect>(); }},
    {"NoiseScratches", [](GameObject* g) { return g->AddComponent<NoiseScratchesEffect>(); }},
    {"VHS", [](GameObject* g) { return g->AddComponent<VHSEffect>(); }},
};

TEST_F(EffectChainTest, EachEffectOnItsOwnChangesThePicture) {
    const Pixels in = picture(8);
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        ImageEffect* e = c.add(eye);
        double share = changedShare(in, apply(in, 0.5));
        EXPECT_GT(share, 0.1);
        // Removed at once: no tick runs in this loop, and an effect still on the object would
        // stack with the next one.
        DestroyImmediate(e);
    }
}

TEST_F(EffectChainTest, NoEffectOnHandsTheSourceBack) {
    unsigned in = source(picture(8));
    EXPECT_EQ(chain.apply(*camera, in, kW, kH, 0), in);
    // Effects that are present but disabled must count as none, down to the same texture name.
    eye->AddComponent<VHSEffect>()->setEnabled(false);
    eye->AddComponent<BlurEffect>()->setEnabled(false);
    EXPECT_EQ(chain.apply(*camera, in, kW, kH, 0), in);
}

TEST_F(EffectChainTest, NightVisionIsGreen) {
    eye->AddComponent<NightVisionEffect>();
    Mean m = mean(apply(picture(8)));
    EXPECT_GT(m.g, 2 * m.r);
    EXPECT_GT(m.g, 2 * m.b);
}

TEST_F(EffectChainTest, BlurLowersTheContrastOfACheckerboard) {
    auto* blur = eye->AddComponent<BlurEffect>();
    // 10 * 96 / 720 = 1.33, enough to smear squares two pixels wide into each other.
    blur->radius = 10;  // at 720 lines: about 1.3 pixels here
    const Pixels in = checkerboard(2);
    EXPECT_LT(contrast(apply(in), kW, kH), 0.5 * contrast(in, kW, kH));
}

TEST_F(EffectChainTest, ArcadeTVDarkensEveryOtherScanLine) {
    auto* tv = eye->AddComponent<ArcadeTVEffect>();
    // With the other parts of the effect off, scan lines are the one thing left to measure.
    tv->distortion = tv->colorBleed = tv->vignette = 0;
    // 96 / 2 = 48 lines. At intensity 0.5 a dark line should have half the brightness of its
    // neighbour, and the plain grey picture adds no differences of its own.
    tv->scanlineCount = kH / 2;  // lines two pixels high
    tv->scanlineIntensity = 0.5f;
    Pixels out = apply(picture(0));
    // Rows from the top: the bottom line (GL's first) is bright, so with an even row count
    // the top pair of rows is dark.
    for (int y = 0; y + 3 < kH; y += 4) {
        // With y = 0 this compares row 0 of the dark pair with row 2 of the bright pair; steps of
        // 4 move on to the next two pairs.
        double dark = luma(pixelAt(out, kW, kW / 2, y)),
               bright = luma(pixelAt(out, kW, kW / 2, y + 2));
        EXPECT_NEAR(dark, 0.5 * bright, 4) << "rows " << y << " and " << y + 2;
    }
}

TEST_F(EffectChainTest, TVNoiseMovesOverTime) {
    eye->AddComponent<TVNoiseEffect>();
    const Pixels in = picture(8);
    // The same picture at two times, so the difference can come only from the moving noise.
    EXPECT_GT(changedShare(apply(in, 0), apply(in, 0.5)), 0.3);
}

TEST_F(EffectChainTest, GlowsLightTheDarkAroundBrightPartsTheColourGlowInItsColour) {
    const Pixels in = picture(8);
    Mean before = mean(in);
    for (const EffectCase& c : {kEffects[5], kEffects[6]}) {
        SCOPED_TRACE(c.name);
        ImageEffect* e = c.add(eye);
        Mean after = mean(apply(in));
        EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 10);
        DestroyImmediate(e);
    }
    eye->AddComponent<ColorGlowEffect>()->glowColor = Color::red;
    // A red glow may add to red alone, so the means of green and blue have to stay within 1 of the
    // source.
    Mean after = mean(apply(in));
    EXPECT_GT(after.r - before.r, 5);
    EXPECT_NEAR(after.g, before.g, 1);
    EXPECT_NEAR(after.b, before.b, 1);
}

TEST_F(EffectChainTest, TwoEffectsAtOnceDifferFromEitherAlone) {
    const Pixels in = picture(8);
    auto* night = eye->AddComponent<NightVisionEffect>();
    auto* tv = eye->AddComponent<ArcadeTVEffect>();
    Pixels both = apply(in);
    // Switched off rather than destroyed, so both components keep their places on the object for
    // the later runs.
    tv->setEnabled(false);
    Pixels nightOnly = apply(in);
    tv->setEnabled(true);
    night->setEnabled(false);
    Pixels tvOnly = apply(in);
    EXPECT_GT(changedShare(both, nightOnly), 0.1);
    EXPECT_GT(changedShare(both, tvOnly), 0.1);
    // Night vision applied first: what the TV shows is still green.
    Mean m = mean(both);
    EXPECT_GT(m.g, 2 * m.r);
}

TEST_F(EffectChainTest, APictureOfAnotherSizeIsDrawnWhole) {
    // The corners are checked below, and a vignette would darken them.
    eye->AddComponent<NightVisionEffect>()->vignette = 0;
    apply(picture(8));  // the targets are made at this size first
    const int w = 40, h = 30;
    Pixels grey(size_t(w) * h * 4, 200);
    // Uploaded directly, because source() assumes the size kW by kH.
    textures.push_back(upload(grey, w, h));
    unsigned result = chain.apply(*camera, textures.back(), w, h, 0);
    GLint size[2] = {0, 0};
    // Asks GL for the texture's real size: a result left at 128x96 from the first call would show
    // here.
    glBindTexture(GL_TEXTURE_2D, result);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[1]);
    EXPECT_EQ(size[0], w);
    EXPECT_EQ(size[1], h);
    Pixels out = readTexture(result, w, h);
    // Four corners and the centre: a picture drawn into just part of the target would leave at
    // least one of them dark.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
        EXPECT_GT(pixelAt(out, w, x, y).g, 150) << x << ", " << y;
}

}  // namespace
