#pragma once
// Scene-wide rendering state (fog, ambient light) and the quality levels. Plain statics that
// game code sets and the dump reads; each new runtime starts from the defaults.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

class Value;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogDensity = 0.01f;    // exponential modes [1/m]
    static inline float fogStartDistance = 0;  // linear mode [m]
    static inline float fogEndDistance = 300;  // linear mode [m]
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    static inline float ambientIntensity = 1;

    static void Reset();
    // How much of a surface at `distance` [m] shows through the fog: 1 none fogged .. 0 all
    // fog (1 while fog is off).
    static float fogFactor(float distance);
    // A scene's render settings block: {"fog"?, "fogMode"?: "Linear|Exponential|
    // ExponentialSquared", "fogColor"?, "fogDensity"?, "fogStartDistance"?, "fogEndDistance"?,
    // "ambientLight"?, "ambientIntensity"?}. On a fault nothing changes and `error` says why.
    static bool apply(const Value& settings, std::string& error);
    static bool check(const Value& settings, std::string& error);  // the same, changing nothing
};

// One of the six quality levels.
struct QualityLevel {
    std::string name;
    float shadowDistance = 40;  // [m]; 0 draws no shadows
    bool shadows = true;
    int pixelLightCount = 2;    // 0..64
    int antiAliasing = 0;       // samples: 0, 2, 4, 8 (at most 16)
    float resolutionScale = 1;  // of the screen resolution the windowed renderer draws at
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;

    // The shadow distance in force [m]; setting the quality level sets it to the level's own,
    // and game code may set it directly. Until the quality file is first read (at the latest
    // at the start of the first frame) it is NaN, meaning "the default level's".
    static inline float shadowDistance = std::numeric_limits<float>::quiet_NaN();

    static int GetQualityLevel();
    // index outside 0..5: a warning, and the nearest level.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();
    static const QualityLevel& level(int index);  // clamped to 0..5
    static const QualityLevel& current() { return level(GetQualityLevel()); }

    // content/quality.json: {"default"?: 0..5, "levels": [6 x {"name", "shadowDistance"?,
    // "shadows"?, "pixelLightCount"?, "antiAliasing"?, "resolutionScale"?}]}. Without the file
    // the built-in six apply (Fastest, Fast, Simple, Good, Beautiful, Fantastic; default 5).
    // A faulty file is an error naming it; the built-in levels apply then.
    static bool loadFile(const std::string& path, std::string& error);
    // Reads the current content folder's file if it has not been read yet (called lazily).
    static void ensureLoaded();
    // Back to "not loaded": the next use reads the file and takes its default level.
    static void reset();
};

}  // namespace engine
