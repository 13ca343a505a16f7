/*
 * Reads a material and its shader into one flat SurfaceLook for drawing. readSurface() starts from
 * the defaults, lets the shader's look name switch lighting, blending and effects, then fills in
 * colours and textures from the properties. Numbers and colours come from the material, then the
 * shader's default, then a fixed fallback, while textures come from the material alone.
 */
#include "platform/gl/MaterialLook.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/Material.h"

namespace engine::gl {

namespace {

const MaterialProperty* storedOf(const Material& m, std::string_view name) {
    for (const MaterialProperty& p : m.properties())
        if (p.name == name) return &p;
    return nullptr;
}

// The material's value, else the shader's default; false when neither has the property.
bool valueOf(const Material& m, std::string_view name, Vector4& out) {
    if (const MaterialProperty* p = storedOf(m, name)) {
        out = p->value;
        return true;
    }
    const ShaderProperty* d = m.shader() ? m.shader()->findProperty(name) : nullptr;
    if (!d) return false;
    out = d->defaultValue;
    return true;
}

Color colourOf(const Material& m, std::string_view name, Color fallback) {
    Vector4 v;
    return valueOf(m, name, v) ? Color(v.x, v.y, v.z, v.w) : fallback;
}

float floatOf(const Material& m, std::string_view name, float fallback) {
    Vector4 v;
    return valueOf(m, name, v) ? v.x : fallback;
}

const Texture* textureOf(const Material& m, std::string_view name, Vector4& st) {
    const MaterialProperty* p = storedOf(m, name);
    // Without a stored property `st` is left as the caller had it, so the default tiling and
    // offset stay in force.
    if (!p) return nullptr;
    st = {p->scale.x, p->scale.y, p->offset.x, p->offset.y};
    return p->texture.get();
}

void warnUnknownLook(const Shader& s) {
    static std::set<std::string> warned;
    // insert() reports whether the name is new, so a shader is named once however many materials
    // use it.
    if (warned.insert(s.name).second)
        Log::warning("renderer: shader '" + s.name + "' has the look '" + s.look +
                     "', which is not one of lit, unlit, selfIllumin, transparent, additive, "
                     "dissolve; drawn lit");
}

// Writes only what differs from a fresh SurfaceLook, so `out` must have been reset before. An
// unknown look changes nothing.
void applyLook(const Shader& s, SurfaceLook& out) {
    const std::string& look = s.look;
    if (look == "lit") return;
    if (look == "unlit") {
        out.lit = false;
    } else if (look == "selfIllumin") {
        out.selfIllum = true;
    } else if (look == "transparent") {
        out.lit = false;
        out.blend = Blend::Alpha;
    } else if (look == "additive") {
        out.lit = false;
        out.blend = Blend::Additive;
    } else if (look == "dissolve") {
        out.dissolve = true;
    } else {
        warnUnknownLook(s);
    }
}

}  // namespace

void readSurface(const Material* material, SurfaceLook& out) {
    // Resetting first clears what an earlier material left behind, and a null material ends with
    // the plain defaults.
    out = SurfaceLook{};
    if (!material) return;
    const Material& m = *material;
    if (m.shader()) applyLook(*m.shader(), out);
    // Particle shaders tint at twice the colour, so their grey default reads as "unchanged".
    Vector4 tint;
    // valueOf() also finds shader defaults, so a shader that declares _Color wins even if the
    // material stores a _TintColor.
    if (valueOf(m, "_Color", tint))
        out.color = Color(tint.x, tint.y, tint.z, tint.w);
    else if (valueOf(m, "_TintColor", tint))
        out.color = Color(tint.x * 2, tint.y * 2, tint.z * 2, std::min(1.0f, tint.w * 2));
    out.mainTexture = textureOf(m, "_MainTex", out.mainST);
    Color emission = colourOf(m, "_EmissionColor", Color::black);
    // applyLook() must have run by now, since selfIllum decides whether _Emission scales the
    // colour: 0.5 at strength 2 gives 1.
    if (out.selfIllum) {
        float strength = floatOf(m, "_Emission", 1);
        out.emission = Color(emission.r * strength, emission.g * strength, emission.b * strength);
    } else {
        out.emission = emission;
    }
    // The dissolve fields keep their defaults for other looks, even if the material stores such
    // properties.
    if (!out.dissolve) return;
    out.dissolveTexture = textureOf(m, "_DissolveTex", out.dissolveST);
    out.dissolvePower = floatOf(m, "_DissolvePower", 1);
    out.dissolveEdge = colourOf(m, "_DissolveEmissionColor", Color::white);
    out.dissolveThickness = floatOf(m, "_DissolveEmissionThickness", 0.1f);
}

}  // namespace engine::gl
