#pragma once
// The scene initialiser family: placed in every scene, it reads the graphics preset ("seting")
// when it is created, before any component's first frame, and applies that preset's row of its
// own table: detail groups, far clip, fog, quality level, shadows, frame-rate cap and the
// player camera's effects. Any value other than 1..4 leaves the scene as it was loaded. Each
// member is its table, so one preset looks different per scene family; the members with a
// Medium detail group are DetailedQualityInitializers, and those that register LowGet ..
// UltrahGet offer the rows to in-level buttons.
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

// Short words for the members' tables below, so that each row reads like a line of a table.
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
    // buttons). Only the members that offer them register them as operations.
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

// The members' tables: "seting" 4 Low, 3 Medium, 2 High, 1 Ultra.
namespace qualityTable {
using namespace qualityRow;
// clang-format off
inline constexpr QualityTable G{{
//   set Ultra   High    Medium  far    fog    -      q   shad   cap     bloom  optim  glow   noise
    {4,  false,  false,  false,  30,    15,    30,    0,  60,    noCap,  off,   keep,  keep,  keep},
    {3,  false,  false,  true,   35,    15,    35,    3,  60,    noCap,  off,   keep,  keep,  keep},
    {2,  false,  true,   true,   50,    30,    50,    4,  60,    noCap,  on,    keep,  keep,  keep},
    {1,  true,   true,   true,   55,    35,    55,    5,  60,    noCap,  on,    keep,  keep,  keep},
}};
inline constexpr QualityTable Toon{{
    {4,  false,  false,  false,  20,    10,    20,    0,  10,    noCap,  off,   keep,  keep,  keep},
    {3,  false,  false,  true,   30,    18,    30,    3,  18,    noCap,  off,   keep,  keep,  keep},
    {2,  false,  true,   true,   35,    20,    35,    4,  20,    noCap,  on,    keep,  keep,  keep},
    {1,  true,   true,   true,   40,    25,    40,    5,  25,    noCap,  on,    keep,  keep,  keep},
}};
// Long views and no fog; film noise from Medium up.
inline constexpr QualityTable Intro{{
    {4,  false,  false,  false,  50,    none,  none,  0,  60,    noCap,  off,   keep,  keep,  off},
    {3,  false,  false,  true,   60,    none,  none,  3,  60,    noCap,  off,   keep,  keep,  on},
    {2,  false,  true,   true,   100,   none,  none,  4,  60,    noCap,  on,    keep,  keep,  on},
    {1,  true,   true,   true,   100,   none,  none,  5,  60,    noCap,  on,    keep,  keep,  on},
}};
// Optimized bloom stays off on every preset.
inline constexpr QualityTable L1{{
    {4,  false,  false,  false,  none,  none,  none,  0,  none,  30,     keep,  off,   keep,  keep},
    {3,  false,  false,  false,  none,  none,  none,  3,  none,  50,     keep,  off,   keep,  keep},
    {2,  false,  true,   false,  none,  none,  none,  4,  none,  60,     keep,  off,   keep,  keep},
    {1,  true,   true,   false,  none,  none,  none,  5,  none,  60,     keep,  off,   keep,  keep},
}};
inline constexpr QualityTable LL{{
    {4,  false,  false,  false,  none,  none,  none,  0,  none,  30,     keep,  off,   off,   keep},
    {3,  false,  false,  false,  none,  none,  none,  3,  none,  60,     keep,  off,   off,   keep},
    {2,  false,  true,   false,  none,  none,  none,  4,  none,  60,     keep,  on,    off,   keep},
    {1,  true,   true,   false,  none,  none,  none,  5,  none,  60,     keep,  on,    on,    keep},
}};
// clang-format on
}  // namespace qualityTable

// clang-format off
class GlobalSettingsG    : public DetailedQualityInitializer { public: GlobalSettingsG()    : DetailedQualityInitializer(qualityTable::G) {}     ENGINE_REFLECT(GlobalSettingsG, BASE(DetailedQualityInitializer), OPS(LowGet, MediumGet, HighGet, UltrahGet)) };
class GlobalSettingsToon : public DetailedQualityInitializer { public: GlobalSettingsToon() : DetailedQualityInitializer(qualityTable::Toon) {}  ENGINE_REFLECT(GlobalSettingsToon, BASE(DetailedQualityInitializer), OPS(LowGet, MediumGet, HighGet, UltrahGet)) };
class IntroSetap         : public DetailedQualityInitializer { public: IntroSetap()         : DetailedQualityInitializer(qualityTable::Intro) {} ENGINE_REFLECT(IntroSetap, BASE(DetailedQualityInitializer)) };
class GlobalSettingsL1   : public QualityInitializer         { public: GlobalSettingsL1()   : QualityInitializer(qualityTable::L1) {}            ENGINE_REFLECT(GlobalSettingsL1, BASE(QualityInitializer), OPS(LowGet, MediumGet, HighGet, UltrahGet)) };
class GlobalSettingsLL   : public QualityInitializer         { public: GlobalSettingsLL()   : QualityInitializer(qualityTable::LL) {}            ENGINE_REFLECT(GlobalSettingsLL, BASE(QualityInitializer), OPS(LowGet, MediumGet, HighGet, UltrahGet)) };
class GSDD               : public QualityInitializer         { public: GSDD()               : QualityInitializer(qualityTable::LL) {}            ENGINE_REFLECT(GSDD, BASE(QualityInitializer)) };
// clang-format on
