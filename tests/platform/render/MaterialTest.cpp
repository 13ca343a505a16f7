// Materials: a renderer's own copy against the shared material, shader properties, and
// material, shader and texture files.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/RuntimeInternal.h"
#include "platform/render/Renderer.h"
#include "platform/render/TempContent.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;
using testing_media::TempContent;

namespace {

// Has no behaviour of its own; it lends its class name to the warnings checked below.
class DissolveBurner : public Behaviour {
public:
    ENGINE_REFLECT(DissolveBurner)
};

// Gives each test two renderers that share one material. Members are built in the order they are
// declared: the runtime has to exist before any object is made, and wood before make() uses it for
// a and b. Moving these lines would break the fixture.
class Materials : public ::testing::Test {
protected:
    Runtime rt;
    std::unique_ptr<Material> wood = Material::Create(Shader::Find("Standard"), "Wood");
    MeshRenderer* a = make("Crate");
    MeshRenderer* b = make("Barrel");

    MeshRenderer* make(const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* r = go->AddComponent<MeshRenderer>();
        // The renderer gets a plain pointer; the fixture's unique_ptr stays the owner.
        r->sharedMaterials = {wood.get()};
        return r;
    }
};

TEST_F(Materials, OwnCopyChangesOneRendererSharedChangesAll) {
    // The first call to material() makes the renderer's own copy, and later calls return that same
    // copy. Even a call meant only for reading therefore splits the renderer from the shared
    // material.
    Material* own = a->material();
    EXPECT_NE(own, wood.get());
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(own->name(), "Wood (Instance)");
    own->setColor(Color::red);
    EXPECT_EQ(wood->color(), Color::white);
    // Drawing uses the renderer's own copy if it has one, otherwise the shared material. Nobody
    // called material() on b, so it still draws with wood.
    EXPECT_EQ(b->materialForDrawing(0), wood.get());
    // sharedMaterial() hands out wood itself, so the change reaches each renderer that has no copy
    // of its own.
    b->sharedMaterial()->setColor(Color::blue);
    EXPECT_EQ(b->materialForDrawing(0)->color(), Color::blue);
    EXPECT_EQ(a->materialForDrawing(0)->color(), Color::red);  // its own copy does not follow
    // Making a copy does not replace the shared reference.
    EXPECT_EQ(a->sharedMaterial(), wood.get());
}

TEST_F(Materials, CopiedObjectKeepsItsOwnMaterialSeparately) {
    a->material()->SetFloat("_Glossiness", 0.9f);
    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // The copied object draws with the changed 0.9, not with the 0.5 that wood still gives.
    EXPECT_EQ(c->materialForDrawing(0)->GetFloat("_Glossiness"), 0.9f);
    c->material()->SetFloat("_Glossiness", 0.1f);
    // Had the two objects ended up with one material between them, the 0.1 written through c would
    // show here.
    EXPECT_EQ(a->materialForDrawing(0)->GetFloat("_Glossiness"), 0.9f);
}

TEST_F(Materials, PropertiesFollowTheShader) {
    Material* m = a->material();
    EXPECT_EQ(m->GetFloat("_Glossiness"), 0.5f);  // the shader's default until set
    m->SetTextureOffset("_MainTex", {0.25f, 0.5f});
    // mainTextureOffset is another way to reach the offset of "_MainTex".
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));
    m->setShader(Shader::Find("Custom/Dissolve"));
    m->SetFloat("_DissolvePower", 0.65f);
    m->SetColor("_DissolveEmissionColor", Color::yellow);
    EXPECT_EQ(m->GetFloat("_DissolvePower"), 0.65f);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));  // kept across shaders
    EXPECT_TRUE(m->HasProperty("_DissolveTex"));
    // The shader was changed on a's copy only, so wood still has the properties of Standard.
    EXPECT_FALSE(wood->HasProperty("_DissolveTex"));
}

TEST_F(Materials, UnknownShadersAndPropertiesWarnNamingTheComponent) {
    auto* burner = a->gameObject()->AddComponent<DissolveBurner>();
    LogCapture log;
    {
        // While this scope lives, warnings start with the object and component at work, here
        // "Crate: DissolveBurner: ".
        detail::ComponentScope scope(burner);
        Material* m = a->material();
        m->SetFloat("_DissolvePower", 1);  // Standard has none
        m->SetFloat("_DissolvePower", 1);  // the same mistake again: said once
        m->SetFloat("_Color", 1);          // a colour, not a number
        // Reading an unknown property warns and gives 0.
        EXPECT_EQ(m->GetFloat("_Nope"), 0);
        EXPECT_EQ(Shader::Find("Legacy/Nothing"), nullptr);
        // A null shader is refused with a warning and the material keeps the one it had.
        m->setShader(nullptr);
        EXPECT_EQ(m->shader()->name, "Standard");
    }
    auto w = log.texts(LogLevel::Warning);
    // Six calls go wrong but one repeats an earlier mistake, which leaves five warnings. In order
    // they are _DissolvePower, _Color, _Nope, Shader.Find and the null shader, so w[3] is the
    // failed lookup.
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(
        w[0],
        "Crate: DissolveBurner: cannot set '_DissolvePower' of material 'Wood (Instance)': shader "
        "'Standard' has no such property");
    EXPECT_EQ(
        w[1],
        "Crate: DissolveBurner: cannot set '_Color' of material 'Wood (Instance)': it holds a "
        "colour, not a number");
    EXPECT_NE(w[3].find("Crate: DissolveBurner: Shader.Find: no shader named 'Legacy/Nothing'"),
              std::string::npos)
        << w[3];
}

TEST_F(Materials, RendererBoundsCoverItsMeshInTheWorld) {
    auto* filter = a->gameObject()->AddComponent<MeshFilter>();
    filter->sharedMesh = Mesh::primitive(PrimitiveType::Cube);
    a->transform()->setPosition({10, 0, 0});
    a->transform()->setLocalScale({2, 4, 2});
    // Scaled by (2, 4, 2), the cube reaches 1, 2 and 1 from its centre. Turning it 45 degrees
    // about y leaves the height alone and widens x to cos 45 + sin 45 = 1.414, so the box has to
    // be taken from the turned corners, not from the scale alone.
    a->transform()->setEulerAngles({0, 45, 0});
    Bounds box = a->bounds();
    EXPECT_NEAR(box.center.x, 10, 1e-5f);
    EXPECT_NEAR(box.extents.y, 2, 1e-5f);
    EXPECT_NEAR(box.extents.x, std::sqrt(2.0f), 1e-5f);  // a turned square's corners
}

// ---- files ----

TEST(MaterialFiles, MaterialShaderAndTextureFilesLoad) {
    TempContent content;
    // Four RGBA pixels: red and green in the first row, blue and half-transparent white in the
    // second.
    unsigned char px[2 * 2 * 4] = {255, 0, 0,   255, 0,   255, 0,   255,
                                   0,   0, 255, 255, 255, 255, 255, 128};
    int size = 0;
    // The 8 is the length of a row in bytes, 2 pixels of 4 bytes.
    unsigned char* png = stbi_write_png_to_mem(px, 8, 2, 2, 4, &size);
    // PNG data contains zero bytes, so the length is passed along. The string holds its own copy,
    // which is why the buffer can be freed next.
    content.write("textures/noise.png", std::string(reinterpret_cast<char*>(png), size_t(size)));
    STBIW_FREE(png);
    // The path below shaders/, without the extension, is the name the material uses:
    // "Custom/Rays".
    content.write(
        "shaders/Custom/Rays.json",
        R"({"look": "additive", "properties": {"_Noise": "texture", "_Tint": {"type": "color", "default": [1, 0.5, 0, 1]}}})");
    content.write(
        "materials/rays.json",
        R"({"shader": "Custom/Rays", "textures": {"_Noise": {"texture": "noise", "offset": [0.5, 0]}}})");
    // The last two hex digits are alpha: 80 is 128 of 255, as checked at the end.
    content.write(
        "materials/glass.json",
        R"({"shader": "Self-Illumin/Diffuse", "color": "#FF000080", "floats": {"_Emission": 2}})");
    auto* rays = Assets::get<Material>("rays");
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->shader()->look, "additive");
    // rays.json sets no _Tint, so this colour comes from the default in the shader file.
    EXPECT_EQ(rays->GetColor("_Tint"), Color(1, 0.5f, 0, 1));
    auto* tex = static_cast<Texture2D*>(rays->GetTexture("_Noise"));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 2);
    // Rows count from the first one written, so (1, 0) is the green pixel and (1, 1) the
    // half-transparent white one.
    EXPECT_EQ(Color32(tex->GetPixel(1, 0)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(tex->GetPixel(1, 1)).a, 128);
    EXPECT_EQ(rays->GetTextureOffset("_Noise"), Vector2(0.5f, 0));
    auto* glass = Assets::get<Material>("glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(Color32(glass->color()), Color32(255, 0, 0, 128));
    EXPECT_EQ(glass->GetFloat("_Emission"), 2);
}

TEST(MaterialFiles, BadFilesAreErrorsNamingTheFile) {
    TempContent content;
    // The PNG signature is right but no image data follows, so the failure comes from decoding and
    // not from a file of the wrong type.
    content.write("textures/broken.png", "\x89PNG\r\n\x1a\n and then nothing");
    struct Case {
        const char* kind;  // "materials" or "textures"
        const char* name;
        const char* text;
        const char* says;
    };
    // Each text has one mistake, so the message can be tied to it. The last one is cut off in the
    // middle of the JSON and has to be reported with its line.
    const Case cases[] = {
        {"materials", "a", R"({"shader": "Nope"})", "no shader named 'Nope'"},
        {"materials", "b", R"({"floats": {"_DissolvePower": 1}})",
         "shader 'Standard' has no property '_DissolvePower'"},
        {"materials", "c", R"({"colors": {"_Color": "pink-ish"}})",
         "colors._Color: expected a colour"},
        {"materials", "d", R"({"textures": {"_MainTex": "missing"}})",
         "no texture named 'missing'"},
        {"materials", "e", R"({"colour": [1, 0, 0]})", "unknown key \"colour\""},
        {"materials", "f", R"({"shader": )", "line 1"},
    };
    for (const Case& c : cases) {
        std::string file = content.write(std::string(c.kind) + "/" + c.name + ".json", c.text);
        std::string error;
        EXPECT_EQ(Assets::load(Material::assetKind(), c.name, error), nullptr);
        // A result of 0 from rfind with start 0 means the message begins with the file's path.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(Assets::load(Texture::assetKind(), "broken", error), nullptr);
    EXPECT_EQ(error.rfind(content.path("textures/broken.png") + ": not a readable PNG image", 0),
              0u)
        << error;
}

TEST(ColorSpaces, LinearAndGammaAreTheSrgbCurves) {
    EXPECT_NEAR(ColorSpace::LinearToGammaSpace(0.5f), 0.735357f, 1e-5f);
    // Very dark values lie on the straight part of the curve: 0.001 * 12.92 = 0.01292.
    EXPECT_NEAR(ColorSpace::LinearToGammaSpace(0.001f), 0.01292f, 1e-6f);
    // Values above 1 follow the same power curve and are not clamped: 1.055 * 8^(1/2.4) - 0.055 =
    // 2.454.
    EXPECT_NEAR(ColorSpace::LinearToGammaSpace(8), 2.45423f, 1e-4f);  // emission above 1
    EXPECT_NEAR(ColorSpace::GammaToLinearSpace(ColorSpace::LinearToGammaSpace(0.3f)), 0.3f, 1e-6f);
}

}  // namespace
