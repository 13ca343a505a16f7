/*
 * Looks a preset up in the member's table and pushes that row into the scene: detail groups,
 * camera and fog first, then quality level, shadows and frame rate. The start of the scene and the
 * in-level operations share applyPreset, so both follow the same order. Keep values in a row leave
 * the current setting in force.
 */
#include "settings/QualityInitializer.h"

#include "platform/effects/Effects.h"
#include "platform/render/RenderSettings.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {

// A row that names an effect missing from the camera is a level-data fault worth a warning;
// the rest of the row still applies.
template <class Effect>
void switchEffect(const Component& owner, Camera& camera, EffectSwitch s, const char* name) {
    // Returns before the lookup, so a row that keeps an effect gives no warning when the camera
    // lacks it.
    if (s == EffectSwitch::Keep) return;
    if (Effect* effect = camera.GetComponent<Effect>()) {
        effect->setEnabled(s == EffectSwitch::On);
        return;
    }
    Log::warning(owner.gameObject()->path() + ": " + owner.type().name + ": the player camera '" +
                 camera.gameObject()->path() + "' has no " + name + "; left as it is");
}

}  // namespace

void QualityInitializer::Awake() {
    applyPreset(storedPreset());
}

const QualityRow* QualityInitializer::rowFor(int seting) const {
    // Matches the row's own number, so the order of rows in a table does not matter.
    for (const QualityRow& row : *table_)
        if (row.seting == seting) return &row;
    return nullptr;
}

void QualityInitializer::applyPreset(int seting) {
    const QualityRow* row = rowFor(seting);
    if (!row) return;
    setActive(Ultra, row->ultra);
    setActive(High, row->high);
    // Reaches an object only in a DetailedQualityInitializer; the base version ignores the value.
    showMedium(row->medium);
    applyCamera(*row);
    if (row->fogStart != kKeepDistance) RenderSettings::fogStartDistance = row->fogStart;
    if (row->fogEnd != kKeepDistance) RenderSettings::fogEndDistance = row->fogEnd;
    QualitySettings::SetQualityLevel(row->quality);
    // After the quality level, which brings its own shadow distance.
    if (row->shadows != kKeepDistance) applyShadowDistance(row->shadows);
    // GlobalSettingsL1 with preset 3 caps at 50 fps; a noCap row leaves an earlier cap in force.
    if (row->frameRate != kKeepFrameRate) Application::setTargetFrameRate(row->frameRate);
}

void QualityInitializer::applyCamera(const QualityRow& row) {
    Camera* camera = need(PlayerCamera);
    // Without a camera only the far plane and effects are skipped; applyPreset still goes on with
    // fog and quality.
    if (!camera) return;
    if (row.farClip != kKeepDistance) camera->farClipPlane = row.farClip;
    switchEffect<MobileBloomEffect>(*this, *camera, row.mobileBloom, "MobileBloomEffect");
    switchEffect<OptimizedBloomEffect>(*this, *camera, row.optimizedBloom, "OptimizedBloomEffect");
    switchEffect<ColorGlowEffect>(*this, *camera, row.colorGlow, "ColorGlowEffect");
    switchEffect<NoiseScratchesEffect>(*this, *camera, row.noiseScratches, "NoiseScratchesEffect");
}
