/*
 * Holds the GLSL text of the scene passes as raw strings, which the renderer compiles and links.
 * No string has a #version line, so one must be put in front, followed by defines such as
 * DISSOLVE, which turns the surface fragment stage into a second program. The surface and plain
 * vertex stages read position and instance matrix from the same attribute locations, so one vertex
 * layout can feed both. The blit pair needs no vertex attributes.
 */
#include "platform/gl/SceneShaders.h"

namespace engine::gl::shaders {

// Locations 4 to 7 take the model matrix and 8 to 10 the normal matrix, one column each. The
// normal leaves here at whatever length the matrix gives it; the fragment stage normalizes it. The
// fog measures along vDepth, so uView must make z grow ahead of the camera. Texture coordinates
// are scaled before the offset: u 0.5 with scale 2 and offset 0.1 gives 1.1.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// Per instance: the object's matrix and its normal matrix (columns).
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uView;
uniform mat4 uViewProj;
uniform mat4 uShadowMat;
uniform vec4 uMainST;      // scale xy, offset zw
uniform vec4 uDissolveST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec2 vDissolveUV;
out float vDepth;
out vec4 vShadow;
out vec4 vColor;
void main() {
    vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vDissolveUV = aUV * uDissolveST.xy + uDissolveST.zw;
    vDepth = (uView * w).z;
    vShadow = uShadowMat * w;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

// MAX_LIGHTS must equal kMaxLights in the header, and uLightCount must not exceed it. Only a
// directional light can take the shadow: four compared samples are averaged, so two lit of four at
// strength 0.8 leave 0.6 of its light. Point and spot light fade to zero at their range; halfway
// there 0.75 * 0.75 = 0.5625 remains. A spot's outer cosine must be below its inner one, or
// smoothstep is undefined. With DISSOLVE, power 0.425 gives a cut of 0.5, and texels with a
// pattern above that are discarded. Fog comes last, so it covers emission too, but leaves alpha
// alone.
const char* const kSurfaceFragment = R"(
#define MAX_LIGHTS 8
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec2 vDissolveUV;
in float vDepth;
in vec4 vShadow;
in vec4 vColor;
out vec4 oColor;

uniform int uLit;           // 1: lit by the scene's lights
uniform int uSelfIllum;     // 1: the emission lights the albedo (self-lit)
uniform vec4 uColor;
uniform vec3 uEmission;     // added after lighting (times the albedo when self-lit)
uniform sampler2D uMainTex;
uniform vec3 uAmbient;

uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];     // xyz world position, w type (0 spot, 1 directional, 2 point)
uniform vec4 uLightDir[MAX_LIGHTS];     // xyz the way the light shines
uniform vec3 uLightColor[MAX_LIGHTS];   // colour times intensity
uniform vec4 uLightParams[MAX_LIGHTS];  // range [m], cos of the half cone, cos where it is full

uniform int uFogMode;       // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFog;          // start, end, density
uniform vec3 uFogColor;

uniform int uShadowLight;   // index of the light that casts, or -1
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;

uniform sampler2D uDissolveTex;
uniform float uDissolvePower;
uniform vec3 uDissolveEdge;
uniform float uDissolveThickness;

float shadowSeen() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.5 * uShadowTexel, p.z - 0.002));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

vec3 lighting(vec3 n) {
    vec3 sum = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        int type = int(uLightPos[i].w);
        vec3 L;
        float att = 1.0;
        if (type == 1) {
            L = -uLightDir[i].xyz;
            if (i == uShadowLight) att = shadowSeen();
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            L = d / max(dist, 1e-4);
            float x = clamp(dist / max(uLightParams[i].x, 1e-4), 0.0, 1.0);
            att = (1.0 - x * x) * (1.0 - x * x);
            if (type == 0)
                att *= smoothstep(uLightParams[i].y, uLightParams[i].z, dot(-L, uLightDir[i].xyz));
        }
        sum += uLightColor[i] * max(dot(n, L), 0.0) * att;
    }
    return sum;
}

float fogVisibility(float d) {
    if (uFogMode == 1) {
        if (uFog.y <= uFog.x) return d < uFog.x ? 1.0 : 0.0;
        return clamp((uFog.y - d) / (uFog.y - uFog.x), 0.0, 1.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFog.z * d), 0.0, 1.0);
    if (uFogMode == 3) return clamp(exp(-(uFog.z * d) * (uFog.z * d)), 0.0, 1.0);
    return 1.0;
}

void main() {
    // Pictures are stored top row first; uv (0, 0) is their bottom-left corner.
    vec4 albedo = uColor * vColor * texture(uMainTex, vec2(vUV.x, 1.0 - vUV.y));
    vec3 emission = uEmission;
#ifdef DISSOLVE
    // Its own program: a discard anywhere in a shader stops the early depth test for all of it.
    // The game's power falls from 0.65 (whole) to 0.2 (burnt away); the pattern's darkest
    // texels go first. Ahead of the front a band glows in the edge colour, hottest at the front,
    // and behind the glow the surface is charred.
    float pattern = texture(uDissolveTex, vec2(vDissolveUV.x, 1.0 - vDissolveUV.y)).r;
    float cut = clamp((uDissolvePower - 0.2) / 0.45, 0.0, 1.0);
    if (pattern > cut) discard;
    float band = 2.0 * max(abs(uDissolveThickness), 0.02);  // the thickness is its half-width
    float burn = cut - pattern;
    if (cut < 1.0 && burn < 3.0 * band) {
        float heat = clamp(1.0 - burn / band, 0.0, 1.0);
        float charred = clamp((burn - band) / (2.0 * band), 0.0, 1.0);
        albedo.rgb *= heat > 0.0 ? 1.0 - heat : 0.25 + 0.75 * charred;
        emission += uDissolveEdge * (heat > 0.0 ? 1.0 + 1.5 * heat : 0.0);
    }
#endif
    vec3 rgb = albedo.rgb;
    if (uLit == 1) rgb *= lighting(normalize(vNormal));
    rgb += uSelfIllum == 1 ? albedo.rgb * emission : emission;
    oColor = vec4(mix(uFogColor, rgb, fogVisibility(vDepth)), albedo.a);
}
)";

// Uses the surface stage's attribute locations for the position and the instance matrix, so the
// same buffers work with either program. The normal, uv and colour attributes may stay enabled;
// they are simply not read.
const char* const kPlainVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

// Ignores textures, vertex colours, lights and fog. The alpha of uColor is still written, so
// blending acts on it as set.
const char* const kPlainFragment = R"(
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = uColor; }
)";

// The shadow pass draws depth only, with the plain vertex stage and the light's matrix.
const char* const kShadowFragment = R"(
void main() {}
)";

// Corners come from gl_VertexID alone: 0, 1 and 2 give p (0,0), (2,0) and (0,2), hence clip
// positions (-1,-1), (3,-1) and (-1,3). The parts outside are clipped, leaving uv 0 to 1 across
// the viewport. Draw exactly three vertices; a core context still wants a vertex array bound.
const char* const kBlitVertex = R"(
out vec2 vUV;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever alpha the picture holds cannot make it see-through when
// blended. Unlike the surface textures v is not flipped, since a rendered picture has its bottom
// row first.
const char* const kBlitFragment = R"(
in vec2 vUV;
uniform sampler2D uPicture;
out vec4 oColor;
void main() { oColor = vec4(texture(uPicture, vUV).rgb, 1.0); }
)";

}  // namespace engine::gl::shaders
