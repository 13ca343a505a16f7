/*
 * Holds the property values a material sets over its shader's defaults, and builds materials from
 * JSON files. Typed setters and getters go through check, which asks the shader whether the
 * property exists with a fitting type; slot then creates or finds the stored entry for writing,
 * and stored looks it up for reading. Loading runs from loadMaterial to fromJson, which resolves
 * the shader first because MaterialReader tests each property name against it before calling the
 * same public setters. A bad access at run time only warns, while a malformed file stops the load
 * with an error text.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <set>

#include "platform/core/ComponentList.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/render/RenderInternal.h"

namespace engine {

namespace {

// The phrases carry their article because check puts them straight into a sentence: "it holds a
// colour, not a number".
const char* typeName(ShaderPropertyType t) {
    switch (t) {
        case ShaderPropertyType::Color:
            return "a colour";
        case ShaderPropertyType::Float:
            return "a number";
        case ShaderPropertyType::Vector:
            return "a vector";
        case ShaderPropertyType::Texture:
            return "a texture";
    }
    return "?";
}

// Colours and vectors stand in for each other because both are kept as four floats in a Vector4. A
// float or a texture matches only its own type.
bool compatible(ShaderPropertyType have, ShaderPropertyType want) {
    auto vec = [](ShaderPropertyType t) {
        return t == ShaderPropertyType::Color || t == ShaderPropertyType::Vector;
    };
    return have == want || (vec(have) && vec(want));
}

// The same mistake in a per-frame loop is reported once.
void warnOnce(const std::string& text) {
    // Keyed by the whole text, so the same mistake on another material or from another component
    // still gets its own warning. The set lasts as long as the process and grows with each
    // distinct text.
    static std::set<std::string> given;
    if (given.insert(text).second) Log::warning(text);
}

// Prefix naming the running component, or empty when none is running, as when a material is
// touched outside component code.
std::string context() {
    Component* c = detail::currentComponent();
    return c ? media::where(c) + ": " : std::string();
}

Vector4 fromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Color toColor(Vector4 v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

Material::Material() : Material(Shader::Find("Standard")) {}

Material::Material(Shader* shader) : shader_(shader) {}

// The values are copied, so later changes to the instance leave the original alone. Copying an
// instance adds the suffix again: "Rock (Instance) (Instance)".
Material::Material(const Material& o)
    : Asset(o), shader_(o.shader_), values_(o.values_), keywords_(o.keywords_) {
    assetName = o.assetName + " (Instance)";
}

std::unique_ptr<Material> Material::Create(Shader* shader, std::string name) {
    auto m = std::make_unique<Material>(shader);
    m->assetName = std::move(name);
    return m;
}

void Material::setShader(Shader* shader) {
    if (!shader) {
        warnOnce(context() + "material '" + assetName + "' was given no shader; it keeps its own");
        return;
    }
    // Stored values are not cleared. One whose name the new shader lacks stays in values_, but
    // check refuses it until a shader that has the name is set again.
    shader_ = shader;
}

// Gate for typed access: tests for a shader, then the name, then the type, so the warning gives
// the first reason that applies. ACTION is a verb phrase that completes "cannot ... 'PROPERTY' of
// material", such as "set the offset of".
const ShaderProperty* Material::check(std::string_view property, ShaderPropertyType type,
                                      const char* action) const {
    Shader* s = shader_.get();
    const ShaderProperty* p = s ? s->findProperty(property) : nullptr;
    std::string about = context() + "cannot " + action + " '" + std::string(property) +
                        "' of material '" + assetName + "'";
    if (!s) {
        warnOnce(about + ": it has no shader");
        return nullptr;
    }
    if (!p) {
        warnOnce(about + ": shader '" + s->name + "' has no such property");
        return nullptr;
    }
    if (!compatible(p->type, type)) {
        warnOnce(about + ": it holds " + typeName(p->type) + ", not " + typeName(type));
        return nullptr;
    }
    return p;
}

// Returns the stored entry for P, adding one on first write. The reference is good only until the
// next slot call, which may grow values_ and move its entries.
MaterialProperty& Material::slot(const ShaderProperty& p) {
    for (MaterialProperty& v : values_)
        if (v.name == p.name) return v;
    // A new entry starts from the shader's default with neutral placement, so setting only an
    // offset leaves the scale at 1, 1.
    values_.push_back({p.name, p.type, p.defaultValue, {}, {0, 0}, {1, 1}});
    return values_.back();
}

// Null means the material has not set this property; callers then fall back to a default.
const MaterialProperty* Material::stored(std::string_view property) const {
    for (const MaterialProperty& v : values_)
        if (v.name == property) return &v;
    return nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    Shader* s = shader_.get();
    return s && s->findProperty(property);
}

void Material::write(std::string_view property, ShaderPropertyType type, Vector4 value) {
    if (const ShaderProperty* p = check(property, type, "set")) slot(*p).value = value;
}

// A refused read gives all zeros, after the warning from check. A property that is valid but not
// set gives the shader's default.
Vector4 Material::read(std::string_view property, ShaderPropertyType type,
                       const char* action) const {
    const ShaderProperty* p = check(property, type, action);
    if (!p) return {};
    const MaterialProperty* v = stored(property);
    return v ? v->value : p->defaultValue;
}

void Material::SetFloat(std::string_view property, float value) {
    // A float travels in x with the other parts zero; GetFloat takes x back out.
    write(property, ShaderPropertyType::Float, {value, 0, 0, 0});
}
float Material::GetFloat(std::string_view property) const {
    return read(property, ShaderPropertyType::Float, "read").x;
}
void Material::SetColor(std::string_view property, Color value) {
    write(property, ShaderPropertyType::Color, fromColor(value));
}
Color Material::GetColor(std::string_view property) const {
    return toColor(read(property, ShaderPropertyType::Color, "read"));
}
void Material::SetVector(std::string_view property, Vector4 value) {
    write(property, ShaderPropertyType::Vector, value);
}
Vector4 Material::GetVector(std::string_view property) const {
    return read(property, ShaderPropertyType::Vector, "read");
}

void Material::SetTexture(std::string_view property, Texture* texture) {
    if (const ShaderProperty* p = check(property, ShaderPropertyType::Texture, "set"))
        slot(*p).texture = texture;
}
// Null can mean a refused read, a property never set, or one holding no texture. Only the first
// warns.
Texture* Material::GetTexture(std::string_view property) const {
    if (!check(property, ShaderPropertyType::Texture, "read")) return nullptr;
    const MaterialProperty* v = stored(property);
    return v ? v->texture.get() : nullptr;
}
void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (const ShaderProperty* p = check(property, ShaderPropertyType::Texture, "set the offset of"))
        slot(*p).offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (!check(property, ShaderPropertyType::Texture, "read the offset of")) return {};
    const MaterialProperty* v = stored(property);
    return v ? v->offset : Vector2{0, 0};
}
void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    if (const ShaderProperty* p = check(property, ShaderPropertyType::Texture, "set the scale of"))
        slot(*p).scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view property) const {
    // A refused read still gives the neutral scale, since zero would shrink the texture
    // coordinates to a single point.
    if (!check(property, ShaderPropertyType::Texture, "read the scale of")) return {1, 1};
    const MaterialProperty* v = stored(property);
    return v ? v->scale : Vector2{1, 1};
}

void Material::EnableKeyword(std::string_view keyword) {
    // The test keeps each keyword in the list once, in the order first enabled, so a single
    // disable is enough to remove it.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    // Compares against its own copy, so KEYWORD may be a view of an entry in keywords_ that is
    // moved or destroyed during the erase.
    std::erase(keywords_, std::string(keyword));
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// ---------------------------------------------------------------- the file format

namespace {}  // namespace

// Accepts an HTML colour string or an array of three or four numbers. An array that fails leaves
// OUT untouched, because the parts are gathered in f first.
bool readColorValue(const Value& v, Color& out) {
    if (v.isString()) return ColorUtility::TryParseHtmlString(v.asString(), out);
    if (!v.isArray() || v.size() < 3 || v.size() > 4) return false;
    // Alpha starts at 1, so [1, 0.5, 0] reads as the opaque 1, 0.5, 0, 1.
    float f[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].fitsFloat()) return false;
        f[i] = float(v[i].asNumber());
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

namespace {

// Needs exactly N numbers. It writes OUT as it goes, so after a failure the first parts may
// already be overwritten and the caller must not use them.
bool readVec(const Value& v, size_t n, float* out) {
    if (!v.isArray() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].fitsFloat()) return false;
        out[i] = float(v[i].asNumber());
    }
    return true;
}

// Reading one material file. Each step returns false with `error` set.
struct MaterialReader {
    Material& m;
    std::string error;

    // Returns false so that a step can record its reason and stop in one statement.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
    // Tests the name only; a type that does not fit is left to the setter, which warns and changes
    // nothing. The error text reads the shader's name, so the material must have a shader here.
    bool has(const std::string& p) {
        return m.HasProperty(p) ||
               fail("shader '" + m.shader()->name + "' has no property '" + p + "'");
    }
    bool texture(const std::string& p, const Value& v) {
        // A bare string is the texture name itself. An object may leave "texture" out and give
        // only placement, in which case name is null and the texture is not touched.
        const Value* name = v.isObject() ? v.find("texture") : &v;
        if (name && !name->isString()) return fail("textures." + p + ": expected a texture name");
        if (name) {
            std::string why;
            auto* t =
                static_cast<Texture*>(Assets::load(Texture::assetKind(), name->asString(), why));
            if (!t) return fail("textures." + p + ": " + why);
            m.SetTexture(p, t);
        }
        float f[2];
        if (const Value* o = v.find("offset")) {
            if (!readVec(*o, 2, f)) return fail("textures." + p + ".offset: expected [x, y]");
            m.SetTextureOffset(p, {f[0], f[1]});
        }
        if (const Value* s = v.find("scale")) {
            if (!readVec(*s, 2, f)) return fail("textures." + p + ".scale: expected [x, y]");
            m.SetTextureScale(p, {f[0], f[1]});
        }
        return true;
    }
    template <class F>
    bool group(const Value& doc, const char* key, F&& each) {
        // A group that is absent counts as success, since every group is optional.
        const Value* g = doc.find(key);
        if (!g) return true;
        if (!g->isObject()) return fail(std::string("\"") + key + "\" must be an object");
        // has runs before each, so a misspelt property fails the load instead of reaching a setter
        // that would only warn.
        for (auto& [p, v] : g->members())
            if (!has(p) || !each(p, v)) return false;
        return true;
    }
    // Reads the groups in a fixed order and stops at the first failure, so error holds that one
    // reason. c and f are scratch space shared by the callbacks, filled again before each use.
    bool all(const Value& doc) {
        Color c;
        float f[4];
        return group(doc, "floats",
                     [&](const std::string& p, const Value& v) {
                         if (!v.fitsFloat()) return fail("floats." + p + ": expected a number");
                         m.SetFloat(p, float(v.asNumber()));
                         return true;
                     }) &&
               group(doc, "colors",
                     [&](const std::string& p, const Value& v) {
                         if (!readColorValue(v, c))
                             return fail("colors." + p + ": expected a colour");
                         m.SetColor(p, c);
                         return true;
                     }) &&
               group(doc, "vectors",
                     [&](const std::string& p, const Value& v) {
                         if (!readVec(v, 4, f))
                             return fail("vectors." + p + ": expected [x, y, z, w]");
                         m.SetVector(p, {f[0], f[1], f[2], f[3]});
                         return true;
                     }) &&
               group(doc, "textures",
                     [&](const std::string& p, const Value& v) { return texture(p, v); });
    }
};

std::unique_ptr<Asset> loadMaterial(const std::string& path, const std::string&,
                                    std::string& error) {
    Value doc;
    if (!loadJsonFile(path, doc, error)) return nullptr;
    return Material::fromJson(doc, path, error);
}

}  // namespace

std::unique_ptr<Material> Material::fromJson(const Value& doc, const std::string& file,
                                             std::string& error) {
    // Puts the file name before the reason and returns null, so each check below can fail in a
    // single return.
    auto fail = [&](const std::string& why) {
        error = file + ": " + why;
        return nullptr;
    };
    if (!doc.isObject()) return fail("a material file holds one object");
    // Each top-level key the loader reads has to be listed here, or files using it are refused. In
    // return a typing slip such as "colour" is reported rather than ignored.
    static const char* known[] = {"shader", "color",   "mainTexture", "floats",
                                  "colors", "vectors", "textures",    "keywords"};
    for (const Value::Member& m : doc.members())
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* k) { return m.first == k; }))
            return fail("unknown key \"" + m.first + "\"");
    std::string shaderName = "Standard";
    if (const Value* s = doc.find("shader")) {
        if (!s->isString()) return fail("\"shader\" must be a shader name");
        shaderName = s->asString();
    }
    // Loaded through Assets rather than Shader::Find, so the reason comes back in why and ends up
    // in this file's error.
    std::string why;
    auto* shader = static_cast<Shader*>(Assets::load(Shader::assetKind(), shaderName, why));
    if (!shader) return fail(why);
    auto m = std::make_unique<Material>(shader);
    MaterialReader r{*m, {}};
    // The shorthands are folded into copies of the groups: "color": "#ff0000" becomes a "_Color"
    // entry in "colors". They then pass the same checks as written-out entries, so "color" on a
    // shader without "_Color" fails the load.
    Value colors = doc.find("colors") ? *doc.find("colors") : Value::object();
    Value textures = doc.find("textures") ? *doc.find("textures") : Value::object();
    if (const Value* c = doc.find("color")) colors.set("_Color", *c);
    if (const Value* t = doc.find("mainTexture")) textures.set("_MainTex", *t);
    Value merged = doc;
    merged.set("colors", colors);
    merged.set("textures", textures);
    if (!r.all(merged)) return fail(r.error);
    // Keywords are not checked against the shader. Repeated names collapse to one in
    // EnableKeyword.
    if (const Value* k = doc.find("keywords")) {
        if (!k->isArray()) return fail("\"keywords\" must be a list of names");
        for (const Value& w : k->items()) {
            if (!w.isString()) return fail("\"keywords\" must be a list of names");
            m->EnableKeyword(w.asString());
        }
    }
    return m;
}

const AssetKind& Material::assetKind() {
    // One static instance, so callers may keep the reference. It ties the "materials" folder and
    // the .json ending to loadMaterial.
    static const AssetKind kind{"material", "materials", {".json"}, &loadMaterial, false};
    return kind;
}

}  // namespace engine
