/*
 * Builds one GLSL program per camera effect pass and draws any of them as a full-screen triangle
 * into a framebuffer. Each fragment shader is the shared prelude followed by a pass body, looked
 * up in a table by its enum value. init() has to succeed before run(): it compiles the programs,
 * ties their samplers to texture units 0 and 1 and stores the uniform locations that run() fills.
 * All passes share one set of uniforms, so run() needs no code of its own for any effect.
 */
#include "platform/gl/EffectPrograms.h"

#include "platform/gl/GlApi.h"

namespace engine::gl {

namespace {

// One triangle that covers the screen, from the vertex number alone.
constexpr const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Goes in front of every pass body, so a body can use these uniforms and helpers without declaring
// them. It has no #version line because GlProgram adds one. The vignette reaches its full amount
// in the corners: the distance there is 0.707 * 1.15 = 0.813, past the 0.8 limit.
constexpr const char* kPrelude = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uSecond;
uniform vec2 uResolution;  // of the target [px]
uniform float uTime;       // [s]
uniform vec4 uA;
uniform vec4 uB;
uniform vec4 uTint;

// A repeatable value in 0..1 for a cell and a seed.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 src(vec2 uv) { return texture(uSource, uv).rgb; }
// 1 in the middle, down to 1 - amount in the corners.
float vignette(vec2 uv, float amount) {
    return 1.0 - amount * smoothstep(0.3, 0.8, length(uv - 0.5) * 1.15);
}
// A frame number that stays exact in single precision however long the game runs.
float frameAt(float rate) { return mod(floor(uTime * rate), 997.0); }
)";

// curved() pushes points outwards by their squared distance from the middle. With uA.x = 0.1 an
// edge's midpoint moves from 1 to 1.05 and a corner to 1.1 in -1..1 space; whatever lands outside
// the picture is painted black. Odd scanlines are darkened by uA.y, even ones are left alone.
constexpr const char* kArcadeTV = R"(
vec2 curved(vec2 uv, float k) {
    vec2 c = uv * 2.0 - 1.0;
    c *= 1.0 + k * dot(c, c) * 0.5;
    return c * 0.5 + 0.5;
}
void main() {
    vec2 uv = curved(vUv, uA.x);
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    float bleed = uA.w * 3.0 / uResolution.x;
    vec3 c = vec3(texture(uSource, uv - vec2(bleed, 0.0)).r, src(uv).g,
                  texture(uSource, uv + vec2(bleed, 0.0)).b);
    c = mix(c, 0.5 * (src(uv - vec2(2.0 * bleed, 0.0)) + src(uv + vec2(2.0 * bleed, 0.0))),
            0.5 * uA.w);
    float line = floor(uv.y * uA.z);
    c *= mod(line, 2.0) < 1.0 ? 1.0 : 1.0 - uA.y;
    fragColor = vec4(c * vignette(uv, uB.x), 1.0);
}
)";

// Grain is added after the brightness gain, so it is as strong in dark areas as in light ones.
// Subtracting 0.5 centres it on zero: uA.y = 0.2 shifts the light by at most 0.1 either way.
constexpr const char* kNightVision = R"(
void main() {
    float light = luma(src(vUv)) * uA.x;
    light += (hash(vUv * uResolution + frameAt(30.0) * 13.7) - 0.5) * uA.y;
    fragColor = vec4(uTint.rgb * light * vignette(vUv, uA.z), 1.0);
}
)";

// The lower limit on speed keeps the snow changing, slowly, even at speed 0. Snow replaces at most
// 60% of the picture. The sine makes two dark bands over the height, which drift by a fifth of the
// height per second at speed 1.
constexpr const char* kTVNoise = R"(
void main() {
    float frame = frameAt(30.0 * max(uA.y, 0.01));
    float snow = hash(floor(vUv * uResolution) + frame * 17.31);
    vec3 c = mix(src(vUv), vec3(snow), uA.x * 0.6);
    float band = 0.5 + 0.5 * sin((vUv.y + uTime * uA.y * 0.2) * 12.566);
    fragColor = vec4(c * (1.0 - uA.z * band * 0.6), 1.0);
}
)";

// The zoom maps uv to uA.x..1 - uA.x, so adding a wobble of up to uA.x keeps `seen` within 0..1:
// with 0.02, 0.98 + 0.02 is just 1. The ghost gets at most half of the mix.
constexpr const char* kDrunkVision = R"(
void main() {
    float t = uTime * uA.y * 6.2832;
    // Zoomed in by the wobble's reach, so the edges never show.
    vec2 uv = 0.5 + (vUv - 0.5) * (1.0 - 2.0 * uA.x);
    vec2 wobble = uA.x * vec2(sin(t + uv.y * 6.0), cos(t * 0.8 + uv.x * 5.0));
    vec3 seen = src(uv + wobble);
    vec3 ghost = src(uv - wobble.yx * 1.5 + vec2(uA.x, 0.0));
    fragColor = vec4(mix(seen, ghost, uA.z * 0.5), 1.0);
}
)";

// Nine taps of a Gaussian along one direction; `spread` is its sigma [px].
constexpr const char* kBlur = R"(
void main() {
    vec2 delta = uA.xy * uA.z * 0.5 / uResolution;
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int i = -4; i <= 4; ++i) {
        float w = exp(-0.125 * float(i * i));
        sum += src(vUv + delta * float(i)) * w;
        total += w;
    }
    fragColor = vec4(sum / total, 1.0);
}
)";

// What exceeds the threshold is stretched back to 0..1, per channel: with threshold 0.8, a value
// of 0.9 gives 0.1 / 0.2 = 0.5. The 0.001 avoids a division by zero at threshold 1.
constexpr const char* kBright = R"(
void main() {
    vec3 c = src(vUv);
    vec3 over = max(c - vec3(uA.x), vec3(0.0)) / max(1.0 - uA.x, 0.001);
    fragColor = vec4(over * uTint.rgb, 1.0);
}
)";

// The one pass that samples uSecond; the others ignore what is bound to unit 1.
constexpr const char* kCombine = R"(
void main() {
    fragColor = vec4(src(vUv) + texture(uSecond, vUv).rgb * uA.x, 1.0);
}
)";

// Grain cells are uA.y pixels wide, at least one, so a size of 0 cannot divide by zero. Each frame
// number picks new places for three candidate scratches, each shown about 65% of the time. Their
// sum is clamped because scratches may overlap.
constexpr const char* kNoiseScratches = R"(
void main() {
    float frame = frameAt(24.0);
    vec2 cell = floor(vUv * uResolution / max(uA.y, 1.0));
    vec3 c = src(vUv) + (hash(cell + frame * 1.37) - 0.5) * uA.x;
    float scratch = 0.0;
    float width = 1.5 / uResolution.x;
    for (int i = 0; i < 3; ++i) {
        float x = hash(vec2(float(i) * 7.1, frame));
        float shown = step(0.35, hash(vec2(frame, float(i) * 3.3)));
        float flicker = 0.6 + 0.4 * hash(vec2(floor(vUv.y * 60.0), frame + float(i)));
        scratch += shown * flicker * (1.0 - smoothstep(0.0, width, abs(vUv.x - x)));
    }
    c = mix(c, vec3(0.92, 0.88, 0.78), clamp(scratch, 0.0, 1.0) * uA.z);
    fragColor = vec4(c, 1.0);
}
)";

// The band takes 1 / 0.15, about 6.7 seconds, to cross the picture. Tearing and streaks are
// multiplied by it, so they fade out 0.07 of the height from its centre, while the noise covers
// the whole picture.
constexpr const char* kVHS = R"(
void main() {
    float frame = frameAt(30.0);
    float row = floor(vUv.y * uResolution.y);
    // A tracking band rolls up the picture, tearing its lines sideways.
    float band = 1.0 - smoothstep(0.0, 0.07, abs(vUv.y - fract(uTime * 0.15)));
    float tear = (hash(vec2(row, frame)) - 0.5) * 0.03 * uA.x * band;
    vec2 uv = vUv + vec2(tear, 0.0);
    vec3 c = vec3(texture(uSource, uv + vec2(uA.y, 0.0)).r, src(uv).g,
                  texture(uSource, uv - vec2(uA.y, 0.0)).b);
    float streak = step(0.9, hash(vec2(floor(row * 0.5), frame * 3.1))) * band * uA.x;
    c = mix(c, vec3(hash(vUv * uResolution + frame)), streak * 0.7);
    c += (hash(vUv * uResolution + frame * 7.7) - 0.5) * uA.z * 0.3;
    fragColor = vec4(mix(vec3(luma(c)), c, 0.85), 1.0);
}
)";

struct PassSource {
    const char* name;
    const char* body;
};

// Indexed by EffectPass, so the rows must keep the enum's order. An enum value without a row would
// leave null pointers here, which init() would try to join into strings.
constexpr PassSource kPasses[int(EffectPass::Count)] = {
    {"arcade TV", kArcadeTV},
    {"night vision", kNightVision},
    {"TV noise", kTVNoise},
    {"drunk vision", kDrunkVision},
    {"blur", kBlur},
    {"bright pass", kBright},
    {"combine", kCombine},
    {"noise and scratches", kNoiseScratches},
    {"VHS", kVHS},
};

}  // namespace

EffectPrograms::~EffectPrograms() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EffectPrograms::init(std::string& error) {
    // Stays false until the last pass has built, so a failure halfway leaves the set marked as not
    // ready.
    ready_ = false;
    for (int i = 0; i < int(EffectPass::Count); ++i) {
        std::string fragment = std::string(kPrelude) + kPasses[i].body;
        GlProgram& p = programs_[i];
        if (!p.build(std::string("effect ") + kPasses[i].name, kVertex, fragment.c_str(), error))
            return false;
        // glUniform calls write to the program in use, so this has to come before the sampler
        // settings. Those stay with the program and need setting only once.
        p.use();
        glUniform1i(p.uniform("uSource"), 0);
        glUniform1i(p.uniform("uSecond"), 1);
        // A uniform that a pass does not use has location -1, which GL silently ignores; that lets
        // run() set all five for every pass.
        uniforms_[i] = {p.uniform("uResolution"), p.uniform("uTime"), p.uniform("uA"),
                        p.uniform("uB"), p.uniform("uTint")};
    }
    if (!vao_) glGenVertexArrays(1, &vao_);
    ready_ = true;
    return true;
}

// Needs a successful init(). `source` and `second` must not be attached to `framebuffer`, since GL
// leaves reading and writing the same texture undefined. Blending, depth test and scissor apply as
// the caller left them.
void EffectPrograms::run(EffectPass pass, const EffectSettings& s, unsigned source, unsigned second,
                         unsigned framebuffer, int width, int height, float time) {
    int i = int(pass);
    const Uniforms& u = uniforms_[i];
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    programs_[i].use();
    glUniform2f(u.resolution, float(width), float(height));
    glUniform1f(u.time, time);
    glUniform4fv(u.a, 1, s.a);
    glUniform4fv(u.b, 1, s.b);
    glUniform4f(u.tint, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, second);
    // Unit 0 comes last so that it is the active unit afterwards.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3): the triangle overshoots the screen,
    // and clipping leaves exactly the full target, with vUv running 0..1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::gl
