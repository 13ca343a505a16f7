#pragma once
// Camera image effects: each an on/off component on a camera's object (`enabled`), with the
// few settings its look needs. Headless they are state only; the windowed renderer runs each
// enabled effect over the camera's picture, in component order.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"

namespace engine {

class Camera;

class ImageEffect : public Behaviour {
public:
    // The enabled effects on the camera's object, in component order.
    static std::vector<ImageEffect*> on(const Camera* camera);

    ENGINE_REFLECT(ImageEffect)

protected:
    ImageEffect() = default;
    ImageEffect(const ImageEffect&) = default;
};

// Old arcade monitor: scan lines, a curved screen and colour bleeding.
class ArcadeTVEffect : public ImageEffect {
public:
    float distortion = 0.15f;        // screen curvature [0..1]
    float scanlineIntensity = 0.4f;  // [0..1]
    float scanlineCount = 240;       // lines over the screen height
    float colorBleed = 0.3f;         // [0..1]
    float vignette = 0.3f;           // darkening at the corners [0..1]
    ENGINE_REFLECT(ArcadeTVEffect, BASE(ImageEffect),
                   FIELDS(distortion, scanlineIntensity, scanlineCount, colorBleed, vignette))
};

// Green amplified light with grain and a dark rim.
class NightVisionEffect : public ImageEffect {
public:
    Color tint{0.1f, 1.0f, 0.2f, 1};
    float brightness = 1.6f;  // gain on the picture
    float grain = 0.25f;      // [0..1]
    float vignette = 0.5f;    // [0..1]
    ENGINE_REFLECT(NightVisionEffect, BASE(ImageEffect), FIELDS(tint, brightness, grain, vignette))
};

// Moving static over the picture.
class TVNoiseEffect : public ImageEffect {
public:
    float intensity = 0.6f;   // [0..1]
    float speed = 1;          // how fast the static moves
    float lineAmount = 0.3f;  // rolling dark bands [0..1]
    ENGINE_REFLECT(TVNoiseEffect, BASE(ImageEffect), FIELDS(intensity, speed, lineAmount))
};

// The picture wobbles and doubles.
class DrunkVisionEffect : public ImageEffect {
public:
    float amplitude = 0.03f;    // of the wobble, in screen widths
    float speed = 1.5f;         // wobbles per second
    float doubleVision = 0.5f;  // [0..1]
    ENGINE_REFLECT(DrunkVisionEffect, BASE(ImageEffect), FIELDS(amplitude, speed, doubleVision))
};

class BlurEffect : public ImageEffect {
public:
    float radius = 2;    // [pixels at 720 lines]
    int iterations = 3;  // [1..8]
    ENGINE_REFLECT(BlurEffect, BASE(ImageEffect), FIELDS(radius, iterations))
};

// Cheap glow around bright parts, for phones.
class MobileBloomEffect : public ImageEffect {
public:
    float intensity = 0.7f;
    float threshold = 0.8f;  // brightness above which a pixel glows [0..1]
    float blurSize = 2;      // [pixels]
    ENGINE_REFLECT(MobileBloomEffect, BASE(ImageEffect), FIELDS(intensity, threshold, blurSize))
};

class OptimizedBloomEffect : public ImageEffect {
public:
    float intensity = 1;
    float threshold = 0.7f;
    float blurSize = 3;
    int iterations = 2;
    ENGINE_REFLECT(OptimizedBloomEffect, BASE(ImageEffect),
                   FIELDS(intensity, threshold, blurSize, iterations))
};

// A coloured glow over the bright parts.
class ColorGlowEffect : public ImageEffect {
public:
    Color glowColor = Color::white;
    float intensity = 0.5f;
    float threshold = 0.6f;
    ENGINE_REFLECT(ColorGlowEffect, BASE(ImageEffect), FIELDS(glowColor, intensity, threshold))
};

// Old film: grain and scratches.
class NoiseScratchesEffect : public ImageEffect {
public:
    float grainIntensity = 0.3f;    // [0..1]
    float grainSize = 2;            // [pixels]
    float scratchIntensity = 0.4f;  // [0..1]
    ENGINE_REFLECT(NoiseScratchesEffect, BASE(ImageEffect),
                   FIELDS(grainIntensity, grainSize, scratchIntensity))
};

// Video tape: tracking lines, colour shifted sideways, noise.
class VHSEffect : public ImageEffect {
public:
    float trackingLines = 0.5f;  // [0..1]
    float chromaShift = 0.004f;  // colour offset in screen widths
    float noise = 0.2f;          // [0..1]
    ENGINE_REFLECT(VHSEffect, BASE(ImageEffect), FIELDS(trackingLines, chromaShift, noise))
};

}  // namespace engine
