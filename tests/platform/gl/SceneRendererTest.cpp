// What the renderer draws, read back from the picture: fog against the fog formula, shadows by
// quality level, the material looks, lights' reach, cameras' order and viewports, and what bad
// assets and shaders get.
#include <gtest/gtest.h>

#include <cmath>

#include "GlTestSupport.h"
#include "platform/gl/GlProgram.h"

using namespace engine;
using gltest::near;
using gltest::Rgb;

namespace {

class Renderer3D : public gltest::GlScene {};

Mesh* cube() {
    return Mesh::primitive(PrimitiveType::Cube);
}

TEST_F(Renderer3D, FogFollowsTheFogFormulaWithDepth) {
    struct Case {
        FogMode mode;
        float start, end, density, depth;
    } cases[] = {
        {FogMode::Linear, 0, 10, 0, 2.5f},     {FogMode::Linear, 2, 10, 0, 8},
        {FogMode::Linear, 0, 10, 0, 12},  // past the end: all fog
        {FogMode::Linear, 5, 5, 0, 4},    // start == end: clear before it
        {FogMode::Exponential, 0, 0, 0.1f, 6}, {FogMode::ExponentialSquared, 0, 0, 0.1f, 6},
    };
    camera({0, 0, 0}, Color::black);
    GameObject* wall =
        object(Mesh::primitive(PrimitiveType::Quad), material("Unlit/Color", Color::white), {});
    wall->transform()->setLocalScale({100, 100, 1});
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::black;
    for (const Case& c : cases) {
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogStartDistance = c.start;
        RenderSettings::fogEndDistance = c.end;
        RenderSettings::fogDensity = c.density;
        wall->transform()->setPosition({0, 0, c.depth});
        draw();
        int want = int(std::lround(255 * RenderSettings::fogFactor(c.depth)));
        EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), {want, want, want}, 3))
            << "mode " << int(c.mode) << " at " << c.depth << " m";
    }
    RenderSettings::fog = false;
    draw();
    EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), {255, 255, 255}, 1));
}

TEST_F(Renderer3D, DirectionalLightCastsShadowsOnlyWhereTheQualityLevelHasThem) {
    Camera* cam = camera({0, 10, 0}, Color::black);
    cam->transform()->setEulerAngles({90, 0, 0});  // looking down
    Material* grey = material("Diffuse", Color::white);
    object(Mesh::primitive(PrimitiveType::Plane), grey, {0, 0, 0});
    object(cube(), grey, {0, 2, 0});
    Light* sun = light(LightType::Directional, {}, {60, 0, 0});  // down and towards +z
    sun->shadows = LightShadows::Hard;
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    // The cube's shadow falls about 1.2 m beyond it along +z; the floor behind it is lit.
    const Vector3 shade{0, 0, 1.3f}, open{0, 0, -2.5f};
    struct Case {
        int level;
        float shadowDistance;  // NaN: the level's own
        bool shadowed;
    } cases[] = {{5, NAN, true}, {0, NAN, false}, {5, 0, false}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        if (!std::isnan(c.shadowDistance)) QualitySettings::shadowDistance = c.shadowDistance;
        draw();
        int dark = brightness(pixelAt(*cam, shade)), lit = brightness(pixelAt(*cam, open));
        if (c.shadowed)
            EXPECT_LT(dark, lit / 2) << "level " << c.level;
        else
            EXPECT_NEAR(dark, lit, 12) << "level " << c.level;
    }
}

TEST_F(Renderer3D, MaterialLooks) {
    Camera* cam = camera({0, 0, -3}, Color::blue);
    const Vector3 centre{0, 0, 0};
    struct Case {
        const char* shader;
        float dissolvePower;
        Rgb want;
    } cases[] = {
        {"Diffuse", 0, {0, 0, 0}},                 // no light, no ambient: black
        {"Self-Illumin/Diffuse", 0, {255, 0, 0}},  // lights itself
        {"Unlit/Color", 0, {255, 0, 0}},
        {"Custom/Dissolve", 0.1f, {0, 0, 255}},  // burnt away: the background shows
        {"Custom/Dissolve", 1.5f, {0, 0, 0}},    // whole, and lit like the rest
        {"Custom/Dissolve", 0.65f, {0, 0, 0}},   // where a game's dissolve run starts: whole
    };
    for (const Case& c : cases) {
        GameObject* go = object(cube(), material(c.shader, Color::red), centre);
        if (c.dissolvePower > 0)
            go->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_DissolvePower",
                                                                         c.dissolvePower);
        draw();
        EXPECT_TRUE(near(pixelAt(*cam, centre), c.want)) << c.shader << " " << c.dissolvePower;
        go->SetActive(false);
    }
}

// Half burnt: along a left-to-right ramp pattern the surface is whole where the pattern is
// low, gone where it is high, and between them the front glows in the edge colour with a
// charred band behind it.
TEST_F(Renderer3D, ADissolvingSurfaceBurnsAwayBehindAGlowingEdge) {
    camera({0, 0, -3}, Color::blue);
    RenderSettings::ambientLight = Color::white;
    auto ramp = Texture2D::Create("ramp", 64, 1);
    for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 3; ++c) ramp->pixels[size_t(x) * 4 + size_t(c)] = uint8_t(x * 4);
    Material* m = material("Custom/Dissolve", Color::red);
    m->SetTexture("_DissolveTex", ramp.get());
    m->SetColor("_DissolveEmissionColor", Color::green);
    m->SetFloat("_DissolveEmissionThickness", -0.05f);
    m->SetFloat("_DissolvePower", 0.2f + 0.45f * 0.5f);  // half way
    GameObject* wall = object(Mesh::primitive(PrimitiveType::Quad), m, {});
    wall->transform()->setLocalScale({5, 5, 1});  // just wider than the view
    draw();
    enum Kind { Background, Glow, Body } row[kWidth];
    int glow = 0, background = 0;
    for (int x = 0; x < kWidth; ++x) {
        Rgb p = pixel(x, kHeight / 2);
        row[x] = p.b > 200 && p.r < 60 ? Background : p.g > 150 && p.g > p.r ? Glow : Body;
        glow += row[x] == Glow;
        background += row[x] == Background;
    }
    EXPECT_GT(background, kWidth / 4);
    EXPECT_GT(glow, 2);
    EXPECT_LT(glow, kWidth / 8);
    // The glow lies between the gone and the whole parts; behind it the body is darker.
    int first = 0;
    while (first < kWidth && row[first] != Glow) ++first;
    ASSERT_LT(first, kWidth);
    int last = first;
    while (last + 1 < kWidth && row[last + 1] == Glow) ++last;
    const bool goneLeft = first > 0 && row[first - 1] == Background;
    const int wholeSide = goneLeft ? std::min(kWidth - 1, last + 1) : std::max(0, first - 1);
    const int farSide = goneLeft ? kWidth - 1 : 0;
    EXPECT_EQ(row[wholeSide], Body);
    EXPECT_EQ(row[goneLeft ? 0 : kWidth - 1], Background);
    EXPECT_LT(brightness(pixel(wholeSide, kHeight / 2)), brightness(pixel(farSide, kHeight / 2)));
    Rgb whole = pixel(farSide, kHeight / 2);
    EXPECT_TRUE(whole.r > 150 && whole.g < 40 && whole.b < 40);
}

TEST_F(Renderer3D, PointAndSpotLightsReachOnlyWithinRangeAndCone) {
    Camera* cam = camera({0, 0, -10}, Color::black);
    GameObject* wall = object(Mesh::primitive(PrimitiveType::Quad),
                              material("Diffuse", Color::white), {0, 0, 0}, {40, 40, 1});
    (void)wall;
    Light* lamp = light(LightType::Point, {0, 0, -1}, {});
    lamp->range = 3;
    draw();
    EXPECT_GT(brightness(pixelAt(*cam, {0, 0, 0})), 300);
    EXPECT_TRUE(near(pixelAt(*cam, {4, 0, 0}), {0, 0, 0}, 2));  // beyond its 3 m
    lamp->lightType = LightType::Spot;
    lamp->range = 30;
    lamp->spotAngle = 30;  // a cone about 0.54 m wide at the wall
    draw();
    EXPECT_GT(brightness(pixelAt(*cam, {0, 0, 0})), 300);
    EXPECT_TRUE(near(pixelAt(*cam, {1.5f, 0, 0}), {0, 0, 0}, 2));
}

TEST_F(Renderer3D, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* back = camera({0, 0, -5}, Color::red);
    Camera* front = camera({0, 0, -5}, Color::green);
    front->depth = 1;
    back->depth = 0;
    front->rect = {0.5f, 0, 0.5f, 1};
    // A white cube on a layer only the back camera draws.
    GameObject* cubeOnly = object(cube(), material("Unlit/Color", Color::white), {-1, 0, 0});
    cubeOnly->setLayer(8);
    front->cullingMask.value = ~(1u << 8);
    draw();
    EXPECT_TRUE(near(pixel(5, 5), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(kWidth - 5, 5), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAt(*back, {-1, 0, 0}), {255, 255, 255}));
    // Moved over the cube, the front camera hides it; clearing depth only, it keeps what is
    // below and draws its own objects over it.
    front->rect = {0, 0, 1, 1};
    draw();
    EXPECT_TRUE(near(pixel(kWidth / 2, kHeight / 2), {0, 255, 0}));
    front->clearFlags = CameraClearFlags::Depth;
    object(cube(), material("Unlit/Color", Color::blue), {1, 0, 0});
    draw();
    EXPECT_TRUE(near(pixel(5, 5), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(*front, {1, 0, 0}), {0, 0, 255}));
}

TEST_F(Renderer3D, UndrawableAssetsShowMagentaWithOneWarningNamingThem) {
    Camera* cam = camera({0, 0, -3}, Color::black);
    auto broken = Texture2D::Create("scratched", 4, 4);
    broken->pixels.clear();
    Mesh empty;
    empty.assetName = "hollow";
    struct Case {
        const char* name;
        bool badMesh;
    } cases[] = {{"scratched", false}, {"hollow", true}};
    for (const Case& c : cases) {
        Material* m = material("Unlit/Texture", Color::white);
        if (!c.badMesh) m->setMainTexture(broken.get());
        GameObject* go = object(c.badMesh ? &empty : cube(), m, {});
        LogCapture log;
        draw();
        draw();
        EXPECT_TRUE(near(pixelAt(*cam, {0, 0, 0}), {255, 0, 255})) << c.name;
        ASSERT_EQ(log.count(LogLevel::Warning), 1) << c.name;
        EXPECT_TRUE(log.contains(c.name));
        go->SetActive(false);
    }
}

TEST_F(Renderer3D, AShaderThatFailsToCompileLeavesItsLogInTheDeveloperLog) {
    gl::GlProgram p;
    LogCapture log;
    std::string error;
    EXPECT_FALSE(p.build("broken", "void main() { gl_Position = vec4(0.0); }",
                         "out vec4 c; void main() { c = undefinedThing; }", error));
    EXPECT_FALSE(p.ready());
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("shader 'broken' failed (fragment)"));
}

}  // namespace
