// Shaders: the built-in names the game uses and shader files in content/shaders.
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/render/Material.h"

namespace engine {

namespace {

using T = ShaderPropertyType;

ShaderProperty prop(const char* name, T type, Vector4 def = {}) {
    return {name, type, def};
}
const Vector4 kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// One row of the built-in table: loadShader copies name, look and properties from it into a fresh
// Shader.
struct BuiltIn {
    const char* name;
    const char* look;
    std::vector<ShaderProperty> properties;
};

// The lambda fills the table once, on the first call, and the static keeps it for the rest of the
// run, so the returned reference and the name pointers in it stay valid.
const std::vector<BuiltIn>& builtIns() {
    static const std::vector<BuiltIn> list = [] {
        auto colorTex = [] {
            return std::vector{prop("_Color", T::Color, kWhite), prop("_MainTex", T::Texture)};
        };
        // Takes both lists by value, so extending a base leaves the original as it was: dissolve
        // starts from standard, and standard still goes into its own row unchanged.
        auto with = [](std::vector<ShaderProperty> base, std::vector<ShaderProperty> more) {
            base.insert(base.end(), more.begin(), more.end());
            return base;
        };
        auto standard = with(colorTex(), {prop("_EmissionColor", T::Color, kBlack),
                                          prop("_Glossiness", T::Float, {0.5f, 0, 0, 0}),
                                          prop("_Metallic", T::Float), prop("_BumpMap", T::Texture),
                                          prop("_Cutoff", T::Float, {0.5f, 0, 0, 0})});
        auto selfIllumin =
            with(colorTex(), {prop("_Illum", T::Texture), prop("_Emission", T::Float, {1, 0, 0, 0}),
                              prop("_EmissionColor", T::Color, kWhite)});
        auto dissolve =
            with(standard,
                 {prop("_DissolveTex", T::Texture), prop("_DissolvePower", T::Float, {1, 0, 0, 0}),
                  prop("_DissolveEmissionColor", T::Color, kWhite),
                  prop("_DissolveEmissionThickness", T::Float, {0.1f, 0, 0, 0})});
        // Particle shaders carry _TintColor instead of _Color, so findProperty("_Color") returns
        // null on them.
        auto particle = std::vector{prop("_TintColor", T::Color, {0.5f, 0.5f, 0.5f, 0.5f}),
                                    prop("_MainTex", T::Texture)};
        return std::vector<BuiltIn>{
            {"Standard", "lit", standard},
            {"Diffuse", "lit", colorTex()},
            {"Legacy Shaders/Diffuse", "lit", colorTex()},
            {"Mobile/Diffuse", "lit", colorTex()},
            {"Bumped Diffuse", "lit", with(colorTex(), {prop("_BumpMap", T::Texture)})},
            {"Specular", "lit",
             with(colorTex(), {prop("_SpecColor", T::Color, kWhite),
                               prop("_Shininess", T::Float, {0.078f, 0, 0, 0})})},
            {"Self-Illumin/Diffuse", "selfIllumin", selfIllumin},
            {"Legacy Shaders/Self-Illumin/Diffuse", "selfIllumin", selfIllumin},
            {"Unlit/Texture", "unlit", {prop("_MainTex", T::Texture)}},
            {"Unlit/Color", "unlit", {prop("_Color", T::Color, kWhite)}},
            {"Unlit/Transparent", "transparent", {prop("_MainTex", T::Texture)}},
            {"Transparent/Diffuse", "transparent", colorTex()},
            {"Sprites/Default", "transparent", colorTex()},
            {"UI/Default", "transparent", colorTex()},
            {"Particles/Additive", "additive", particle},
            {"Particles/Alpha Blended", "transparent", particle},
            {"Custom/Dissolve", "dissolve", dissolve},
            {"Custom/LightRays", "additive", with(colorTex(), {prop("_Noise", T::Texture)})},
        };
    }();
    return list;
}

// Matches the lower-case word exactly, so "Color" is refused; out is written only on a match.
bool readType(const Value& v, T& out) {
    static const std::pair<const char*, T> names[] = {
        {"color", T::Color}, {"float", T::Float}, {"vector", T::Vector}, {"texture", T::Texture}};
    if (!v.isString()) return false;
    for (auto& [n, t] : names)
        if (v.asString() == n) {
            out = t;
            return true;
        }
    return false;
}

// The type must be set in p beforehand, because it decides which form fits. A single number suits
// a float property and lands in the first component; a list of 3 or 4 numbers suits a color or
// vector; a texture takes no default.
bool readDefault(const Value& v, ShaderProperty& p) {
    if (p.type == T::Texture) return false;
    if (v.fitsFloat()) {
        // Written before the type is compared, so p may be changed even when the result is false;
        // shaderFromFile then drops the whole shader.
        p.defaultValue = {float(v.asNumber()), 0, 0, 0};
        return p.type == T::Float;
    }
    if (!v.isArray() || v.size() < 3 || v.size() > 4 || p.type == T::Float) return false;
    // The fourth component starts at 1, so a three-number color is opaque: [0.2, 0.4, 0.6] becomes
    // {0.2, 0.4, 0.6, 1}.
    float f[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].fitsFloat()) return false;
        f[i] = float(v[i].asNumber());
    }
    p.defaultValue = {f[0], f[1], f[2], f[3]};
    return true;
}

// Accepts the short form "_Color": "color" and the long form "_Color": {"type": "color",
// "default": [1, 0, 0]}. On failure why holds a message without the file path, which
// shaderFromFile puts in front.
bool readShaderProperty(const std::string& name, const Value& v, ShaderProperty& p,
                        std::string& why) {
    p.name = name;
    const Value* type = v.isObject() ? v.find("type") : &v;
    if (!type || !readType(*type, p.type)) {
        why = "property '" + name + "' needs a type: color, float, vector or texture";
        return false;
    }
    // Has to come before the default is read, which overwrites it. The other types keep the
    // initial value that ShaderProperty gives them.
    if (p.type == T::Color) p.defaultValue = kWhite;
    const Value* def = v.isObject() ? v.find("default") : nullptr;
    if (def && !readDefault(*def, p)) {
        why = "property '" + name + "' has a default that does not suit its type";
        return false;
    }
    return true;
}

// One bad property rejects the whole file, so a caller gets either a complete shader or null with
// error filled in. A missing look leaves the Shader's own initial value in place.
std::unique_ptr<Asset> shaderFromFile(const std::string& path, const std::string& name,
                                      std::string& error) {
    Value doc;
    if (!loadJsonFile(path, doc, error)) return nullptr;
    const Value* props = doc.find("properties");
    const Value* look = doc.find("look");
    if (!doc.isObject() || !props || !props->isObject() || (look && !look->isString())) {
        error = path + ": a shader file is {\"look\"?: NAME, \"properties\": {NAME: TYPE, ...}}";
        return nullptr;
    }
    auto s = std::make_unique<Shader>();
    s->name = name;
    if (look) s->look = look->asString();
    for (auto& [key, v] : props->members()) {
        ShaderProperty p;
        std::string why;
        if (!readShaderProperty(key, v, p, why)) {
            error = path + ": " + why;
            return nullptr;
        }
        s->properties.push_back(std::move(p));
    }
    return s;
}

// A non-empty path is read as a file even if name is also a built-in, so the file wins. With an
// empty path the name must equal a table entry exactly, including its folder-like prefix:
// "Diffuse" and "Mobile/Diffuse" are separate rows.
std::unique_ptr<Asset> loadShader(const std::string& path, const std::string& name,
                                  std::string& error) {
    if (!path.empty()) return shaderFromFile(path, name, error);
    for (const BuiltIn& b : builtIns())
        if (name == b.name) {
            // The property list is copied, so changes to this Shader do not reach the shared
            // table.
            auto s = std::make_unique<Shader>();
            s->name = b.name;
            s->look = b.look;
            s->properties = b.properties;
            return s;
        }
    error = "no shader named '" + name + "' (neither built in nor in " + Assets::contentRoot() +
            "/shaders)";
    return nullptr;
}

}  // namespace

// Returns the first match in list order. The pointer goes into properties, so it dangles once that
// vector reallocates or the shader is destroyed.
const ShaderProperty* Shader::findProperty(std::string_view property) const {
    for (const ShaderProperty& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

// A failed lookup logs a warning and gives null, so callers must test the result. When a component
// is current, the warning starts with its location.
Shader* Shader::Find(std::string_view name) {
    std::string error;
    // The cast needs no check at run time because loadShader, the loader in this asset kind,
    // creates Shader objects and nothing else.
    if (Asset* a = Assets::load(assetKind(), name, error)) return static_cast<Shader*>(a);
    Component* c = detail::currentComponent();
    Log::warning((c ? media::where(c) + ": " : std::string()) + "Shader.Find: " + error);
    return nullptr;
}

// Derived from the table, so a row added to builtIns() shows up here without further work. Shaders
// that exist only as files are not listed.
const std::vector<std::string>& Shader::builtInNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const BuiltIn& b : builtIns()) out.push_back(b.name);
        return out;
    }();
    return names;
}

const AssetKind& Shader::assetKind() {
    static const AssetKind kind{"shader", "shaders", {".json"}, &loadShader, true};
    return kind;
}

namespace ColorSpace {
// The sRGB curve: a straight segment near zero, where the power curve would be too steep, and a
// power curve above it. Negative input gives 0, while input above 1 is not clamped. For example
// 0.002 gives 0.0258 and 0.5 gives about 0.735.
float LinearToGammaSpace(float v) {
    if (v <= 0) return 0;
    if (v <= 0.0031308f) return 12.92f * v;
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}
// Inverse of LinearToGammaSpace; the switch point matches, since 12.92 * 0.0031308 is about
// 0.04045. For example 0.5 gives about 0.214. Negative input follows the straight segment and
// stays negative instead of becoming 0.
float GammaToLinearSpace(float v) {
    if (v <= 0.04045f) return v / 12.92f;
    return std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}  // namespace ColorSpace

}  // namespace engine
