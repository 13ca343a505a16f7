#include "platform/gl/EffectChain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/effects/Effects.h"
#include "platform/gl/EffectPrograms.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/RenderTarget.h"
#include "platform/render/Camera.h"

namespace engine::gl {

namespace {

constexpr float kReferenceLines = 720;  // effect sizes in pixels are given at this height
constexpr double kTimeWrap = 3600;      // [s] grain and wobble repeat after an hour
// A glow's blur size, in pixels at 720 lines, spreads this many half-size pixels: a halo that
// reads as light, not as a soft edge.
constexpr float kGlowReach = 3;
// The colour glow has no size of its own: a wide, soft halo.
constexpr float kColorGlowSize = 4;  // [px at 720 lines]
constexpr int kColorGlowRounds = 2;

// The GL switches the passes change, put back when the chain is done.
struct SavedState {
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    bool depthTest = false, blend = false, cullFace = false;

    SavedState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        cullFace = glIsEnabled(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }
    ~SavedState() {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (depthTest) glEnable(GL_DEPTH_TEST);
        if (blend) glEnable(GL_BLEND);
        if (cullFace) glEnable(GL_CULL_FACE);
    }
};

// How a bloom-like effect glows: what passes the threshold, tinted, blurred, added back.
struct Glow {
    float threshold = 0.8f, intensity = 1, blurSize = 2;
    int iterations = 1;
    Color tint = Color::white;
};

}  // namespace

struct EffectChain::Impl {
    EffectPrograms programs;
    RenderTarget full[2];  // ping-pong at the picture's size
    RenderTarget half[2];  // the glows' blur, at half size
    unsigned current = 0;  // texture holding the picture so far
    int at = -1;           // which of full[] holds it; -1: the source
    int width = 0, height = 0;
    float time = 0;

    bool ensureTargets(int w, int h) {
        return full[0].ensure(w, h) && full[1].ensure(w, h) &&
               half[0].ensure(std::max(1, w / 2), std::max(1, h / 2)) &&
               half[1].ensure(std::max(1, w / 2), std::max(1, h / 2));
    }

    float pixels(float atReference) const { return atReference * float(height) / kReferenceLines; }

    // Runs one pass from the picture so far into the other full-size target.
    void step(EffectPass pass, const EffectSettings& s, unsigned second = 0) {
        int out = at == 0 ? 1 : 0;
        programs.run(pass, s, current, second, full[out].framebuffer(), width, height, time);
        current = full[out].colour();
        at = out;
    }

    // A separable Gaussian of `rounds` (across, then down) from `input`, alternating between
    // `a` and `b`; the result ends in `b`. `input` may be b's picture, never a's.
    void blur(unsigned input, RenderTarget& a, RenderTarget& b, float spread, int rounds) {
        for (int i = 0; i < rounds; ++i) {
            EffectSettings across{{1, 0, spread, 0}, {}, Color::white};
            EffectSettings down{{0, 1, spread, 0}, {}, Color::white};
            programs.run(EffectPass::Blur, across, i == 0 ? input : b.colour(), 0, a.framebuffer(),
                         a.width(), a.height(), time);
            programs.run(EffectPass::Blur, down, a.colour(), 0, b.framebuffer(), b.width(),
                         b.height(), time);
        }
    }

    void blurPicture(const BlurEffect& e) {
        int out = at == 0 ? 1 : 0, spare = 1 - out;
        blur(current, full[out], full[spare], pixels(e.radius), std::clamp(e.iterations, 1, 8));
        current = full[spare].colour();
        at = spare;
    }

    void glow(const Glow& g) {
        EffectSettings bright{{g.threshold, 0, 0, 0}, {}, g.tint};
        programs.run(EffectPass::Bright, bright, current, 0, half[0].framebuffer(), half[0].width(),
                     half[0].height(), time);
        blur(half[0].colour(), half[1], half[0], std::max(0.5f, pixels(g.blurSize * kGlowReach)),
             std::clamp(g.iterations, 1, 8));
        step(EffectPass::Combine, {{g.intensity, 0, 0, 0}, {}, Color::white}, half[0].colour());
    }

    void run(const ImageEffect& e);
};

void EffectChain::Impl::run(const ImageEffect& e) {
    if (auto* tv = dynamic_cast<const ArcadeTVEffect*>(&e)) {
        step(EffectPass::ArcadeTV,
             {{tv->distortion, tv->scanlineIntensity, tv->scanlineCount, tv->colorBleed},
              {tv->vignette, 0, 0, 0},
              Color::white});
    } else if (auto* nv = dynamic_cast<const NightVisionEffect*>(&e)) {
        step(EffectPass::NightVision, {{nv->brightness, nv->grain, nv->vignette, 0}, {}, nv->tint});
    } else if (auto* tn = dynamic_cast<const TVNoiseEffect*>(&e)) {
        step(EffectPass::TVNoise,
             {{tn->intensity, tn->speed, tn->lineAmount, 0}, {}, Color::white});
    } else if (auto* dv = dynamic_cast<const DrunkVisionEffect*>(&e)) {
        step(EffectPass::DrunkVision,
             {{dv->amplitude, dv->speed, dv->doubleVision, 0}, {}, Color::white});
    } else if (auto* bl = dynamic_cast<const BlurEffect*>(&e)) {
        blurPicture(*bl);
    } else if (auto* mb = dynamic_cast<const MobileBloomEffect*>(&e)) {
        glow({mb->threshold, mb->intensity, mb->blurSize, 1, Color::white});
    } else if (auto* ob = dynamic_cast<const OptimizedBloomEffect*>(&e)) {
        glow({ob->threshold, ob->intensity, ob->blurSize, ob->iterations, Color::white});
    } else if (auto* cg = dynamic_cast<const ColorGlowEffect*>(&e)) {
        glow({cg->threshold, cg->intensity, kColorGlowSize, kColorGlowRounds, cg->glowColor});
    } else if (auto* ns = dynamic_cast<const NoiseScratchesEffect*>(&e)) {
        step(EffectPass::NoiseScratches,
             {{ns->grainIntensity, ns->grainSize, ns->scratchIntensity, 0}, {}, Color::white});
    } else if (auto* vhs = dynamic_cast<const VHSEffect*>(&e)) {
        step(EffectPass::VHS,
             {{vhs->trackingLines, vhs->chromaShift, vhs->noise, 0}, {}, Color::white});
    }
}

EffectChain::EffectChain() : impl_(std::make_unique<Impl>()) {}
EffectChain::~EffectChain() = default;

bool EffectChain::init(std::string& error) {
    return impl_->programs.init(error);
}

unsigned EffectChain::apply(const Camera& camera, unsigned source, int width, int height,
                            double time) {
    Impl& c = *impl_;
    if (!c.programs.ready() || width <= 0 || height <= 0) return source;
    // The same list as ImageEffect::on, walked in place: no allocation per frame.
    const GameObject* go = camera.gameObject();
    auto isOn = [](const std::unique_ptr<Component>& comp) {
        auto* e = dynamic_cast<const ImageEffect*>(comp.get());
        return e && e->enabled();
    };
    if (!go || std::none_of(go->components().begin(), go->components().end(), isOn)) return source;
    SavedState saved;
    if (!c.ensureTargets(width, height)) return source;
    c.current = source;
    c.at = -1;
    c.width = width;
    c.height = height;
    c.time = float(std::fmod(time, kTimeWrap));
    for (const auto& comp : go->components())
        if (isOn(comp)) c.run(static_cast<const ImageEffect&>(*comp));
    return c.current;
}

}  // namespace engine::gl
