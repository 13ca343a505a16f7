#pragma once
// Shaders, textures and materials: what surfaces look like. Headless they are state only;
// the windowed renderer draws them.
//
// A shader is found by name among the built-in ones ("Standard", "Diffuse",
// "Self-Illumin/Diffuse", "Unlit/Texture", "Custom/Dissolve", ... — Shader::builtInNames())
// or in content/shaders/NAME.json. It lists the properties a material of it has; setting or
// reading one it lacks is a warning naming the running component, the material and the
// property, and changes nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Value;

enum class ShaderPropertyType { Color, Float, Vector, Texture };

struct ShaderProperty {
    std::string name;  // "_Color", "_DissolvePower"
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;  // a colour or vector's parts; a float in x
};

class Shader : public Asset {
public:
    std::string name;          // "Self-Illumin/Diffuse"
    std::string look = "lit";  // how the windowed renderer draws it: lit, unlit, selfIllumin,
                               // transparent, additive, dissolve
    std::vector<ShaderProperty> properties;

    const ShaderProperty* findProperty(std::string_view property) const;

    // The shader or null after a warning naming the running component.
    static Shader* Find(std::string_view name);
    static const std::vector<std::string>& builtInNames();
    // content/shaders/NAME.json: {"look"?: LOOK, "properties": {"_X": "color|float|vector|
    // texture" or {"type": T, "default": VALUE}}}; the built-in names need no file.
    static const AssetKind& assetKind();
};

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

// Any image a material or the GUI can show.
class Texture : public Asset {
public:
    int width = 0;   // pixels
    int height = 0;  // pixels
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // content/textures/NAME.png, decoded at load (a broken file is an error naming it);
    // what it loads is a Texture2D.
    static const AssetKind& assetKind();
};

class Texture2D : public Texture {
public:
    std::vector<uint8_t> pixels;  // RGBA, 8 bits each, rows from the top

    // A blank (opaque white) texture of the given size.
    static std::unique_ptr<Texture2D> Create(std::string name, int width, int height);
    Color GetPixel(int x, int y) const;  // x, y from the top-left; outside: clear
};

// One property a material has set (or inherited from the shader's default).
struct MaterialProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;  // colour parts, vector, or the float in x
    Ref<Texture> texture;
    Vector2 offset{0, 0};  // texture placement
    Vector2 scale{1, 1};
};

class Material : public Asset {
public:
    Material();
    explicit Material(Shader* shader);
    // A copy is an instance: the same shader and values, named "NAME (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    static std::unique_ptr<Material> Create(Shader* shader, std::string name = {});

    const std::string& name() const { return assetName; }
    Shader* shader() const { return shader_.get(); }
    void setShader(Shader* shader);  // null: a warning, the shader stays

    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void setMainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, float(value)); }
    int GetInt(std::string_view property) const { return int(GetFloat(property)); }
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, Texture* texture);
    Texture* GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // The values set on this material, for the renderer (unset ones read as the defaults).
    const std::vector<MaterialProperty>& properties() const { return values_; }

    // content/materials/NAME.json: {"shader": NAME, "color"?, "mainTexture"?,
    //   "floats"?: {P: N}, "colors"?: {P: COLOUR}, "vectors"?: {P: [x, y, z, w]},
    //   "textures"?: {P: NAME | {"texture"?: NAME, "offset"?: [x, y], "scale"?: [x, y]}},
    //   "keywords"?: [NAME]}
    static const AssetKind& assetKind();
    static std::unique_ptr<Material> fromJson(const Value& doc, const std::string& file,
                                              std::string& error);

private:
    // The property if this material's shader has it with that type; a warning otherwise.
    const ShaderProperty* check(std::string_view property, ShaderPropertyType type,
                                const char* action) const;
    MaterialProperty& slot(const ShaderProperty& p);
    const MaterialProperty* stored(std::string_view property) const;
    Vector4 read(std::string_view property, ShaderPropertyType type, const char* action) const;
    void write(std::string_view property, ShaderPropertyType type, Vector4 value);

    Ref<Shader> shader_;
    std::vector<MaterialProperty> values_;
    std::vector<std::string> keywords_;
};

// The sRGB curves between linear light and gamma-encoded values (values above 1 extend the
// curve, as emission colours need).
namespace ColorSpace {
float LinearToGammaSpace(float value);
float GammaToLinearSpace(float value);
}  // namespace ColorSpace

}  // namespace engine
