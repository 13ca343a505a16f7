#pragma once
// Game time as the frame loop keeps it. Read anywhere; written only by the runtime.

namespace engine {

struct Time {
    // A wait ends on the first frame whose clock has reached its end; sums of frame times
    // that round a hair below it still count.
    static constexpr double kEpsilon = 1e-6;

    static inline float deltaTime = 0;          // scaled frame time [s]
    static inline float unscaledDeltaTime = 0;  // [s]
    static inline float smoothDeltaTime = 0;    // low-pass of deltaTime [s]
    static inline double time = 0;              // scaled game clock at the start of the frame [s]
    static inline double unscaledTime = 0;      // [s]
    static inline double realtimeSinceStartup = 0;
    static inline float timeScale = 1;           // [>= 0]; 0 freezes scaled time
    static inline float fixedDeltaTime = 0.02f;  // scaled seconds per fixed step
    static inline double fixedTime = 0;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;  // deltaTime reads fixedDeltaTime there

    static void reset() {
        deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
        time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
