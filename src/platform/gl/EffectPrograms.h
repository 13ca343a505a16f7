#pragma once
// The full-screen passes the camera effects are made of, compiled once. Every pass reads
// `source` (and `second` where it combines two pictures) over the whole target.
#include <string>

#include "platform/core/Color.h"
#include "platform/gl/GlProgram.h"

namespace engine::gl {

enum class EffectPass {
    ArcadeTV,        // a: distortion, scanlineIntensity, scanlineCount, colorBleed; b.x: vignette
    NightVision,     // a: brightness, grain, vignette; tint
    TVNoise,         // a: intensity, speed, lineAmount
    DrunkVision,     // a: amplitude, speed, doubleVision
    Blur,            // a: direction x, direction y, spread [px of the target]
    Bright,          // a.x: threshold; tint: multiplies what passes
    Combine,         // a.x: how much of `second` is added to `source`
    NoiseScratches,  // a: grainIntensity, grainSize, scratchIntensity
    VHS,             // a: trackingLines, chromaShift, noise
    Count
};

// A pass's settings: what each of a and b holds is listed beside the pass.
struct EffectSettings {
    float a[4] = {0, 0, 0, 0};
    float b[4] = {0, 0, 0, 0};
    Color tint = Color::white;
};

class EffectPrograms {
public:
    EffectPrograms() = default;
    ~EffectPrograms();
    EffectPrograms(const EffectPrograms&) = delete;
    EffectPrograms& operator=(const EffectPrograms&) = delete;

    // False with the compiler's log in `error` when a pass fails to build.
    bool init(std::string& error);
    bool ready() const { return ready_; }

    // Draws `pass` into `framebuffer` (width x height). `time` in seconds moves grain and
    // wobble.
    void run(EffectPass pass, const EffectSettings& s, unsigned source, unsigned second,
             unsigned framebuffer, int width, int height, float time);

private:
    struct Uniforms {
        int resolution = -1, time = -1, a = -1, b = -1, tint = -1;
    };
    GlProgram programs_[int(EffectPass::Count)];
    Uniforms uniforms_[int(EffectPass::Count)];
    unsigned vao_ = 0;  // core profile needs one bound, though the triangle has no attributes
    bool ready_ = false;
};

}  // namespace engine::gl
