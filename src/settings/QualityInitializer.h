#pragma once
// The scene initialiser family: placed in every scene, it reads the graphics preset ("seting")
// when it is created, before any component's first frame, and applies that preset's row of its
// own table: detail groups, far clip, fog, quality level, shadows, frame-rate cap and the
// player camera's effects. Any value other than 1..4 leaves the scene as it was loaded. Each
// member carries its own numbers, so one preset looks different per scene family.
//
// | member               | groups              | its table also sets               | LowGet.. |
// |----------------------|---------------------|-----------------------------------|----------|
// | `GlobalSettingsG`    | Ultra, High, Medium | far clip, fog, shadows, bloom     | yes      |
// | `GlobalSettingsToon` | Ultra, High, Medium | far clip, fog, shadows, bloom     | yes      |
// | `IntroSetap`         | Ultra, High, Medium | far clip, shadows, bloom, noise   | -        |
// | `GlobalSettingsL1`   | Ultra, High         | frame rate, optimized bloom       | yes      |
// | `GlobalSettingsLL`   | Ultra, High         | frame rate, optimized bloom, glow | yes      |
// | `GSDD`               | Ultra, High         | as GlobalSettingsLL               | -        |
#include <array>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

// A post-processing effect in a row: left alone unless the row names it.
enum class EffectSwitch { Keep, Off, On };

inline constexpr float kKeepDistance = -1;  // a distance that a row leaves alone
inline constexpr int kKeepFrameRate = 0;    // a frame-rate cap that a row leaves alone

// What one preset does in one scene family.
struct QualityRow {
    int seting;                // the preset the row is for, 1..4
    bool ultra, high, medium;  // detail groups shown
    float farClip;             // player camera far plane [m], or kKeepDistance
    float fogStart, fogEnd;    // linear fog distances [m], or kKeepDistance
    int quality;               // engine quality level 0..5
    float shadows;             // shadow distance [m] when "shadow" is 1 (else 0), or kKeepDistance
    int frameRate;             // cap [fps], or kKeepFrameRate
    EffectSwitch mobileBloom, optimizedBloom, colorGlow, noiseScratches;
};
using QualityTable = std::array<QualityRow, 4>;

// Short words for the members' tables, so that each row reads like a line of the table above.
namespace qualityRow {
inline constexpr EffectSwitch keep = EffectSwitch::Keep, off = EffectSwitch::Off,
                              on = EffectSwitch::On;
inline constexpr float none = kKeepDistance;
inline constexpr int noCap = kKeepFrameRate;
}  // namespace qualityRow

class QualityInitializer : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> PlayerCamera;  // far plane and effects
    engine::Ref<engine::GameObject> Ultra;     // details shown with Ultra only
    engine::Ref<engine::GameObject> High;      // details shown from High up

    // Applies the stored preset's row.
    void Awake() override;

    // The rows of Low, Medium, High and Ultra, without reading or writing "seting" (in-level
    // buttons). Only the members whose table says so register them as operations.
    void LowGet() { applyPreset(4); }
    void MediumGet() { applyPreset(3); }
    void HighGet() { applyPreset(2); }
    void UltrahGet() { applyPreset(1); }

    ENGINE_REFLECT(QualityInitializer, FIELDS(PlayerCamera, Ultra, High))

protected:
    explicit QualityInitializer(const QualityTable& table) : table_(&table) {}
    QualityInitializer(const QualityInitializer&) = default;

    virtual void showMedium(bool /*on*/) {}  // members with a Medium group show it

private:
    // The member's row for a preset, or null for a value outside 1..4.
    const QualityRow* rowFor(int seting) const;
    void applyPreset(int seting);
    void applyCamera(const QualityRow& row);

    const QualityTable* table_;  // the member's own, static
};

// The members with a third detail group, shown from Medium up.
class DetailedQualityInitializer : public QualityInitializer {
public:
    engine::Ref<engine::GameObject> Medium;

    ENGINE_REFLECT(DetailedQualityInitializer, BASE(QualityInitializer), FIELDS(Medium))

protected:
    using QualityInitializer::QualityInitializer;
    void showMedium(bool on) override { engine::setActive(Medium, on); }
};
