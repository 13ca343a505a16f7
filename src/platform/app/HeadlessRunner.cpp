/*
 * Ticks a runtime until a stop condition holds, then dumps its state if asked. runHeadless hands
 * runWorld to runGame, which supplies the input script. Inside, boot and script must succeed
 * before the first frame runs.
 */
#include "platform/app/HeadlessRunner.h"

#include <ostream>

#include "platform/app/RunSetup.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

enum class Stop { No, Done, SafetyLimit };

// The epsilon absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1 in
// doubles, which could cost an extra frame.
Stop shouldStop(const RunOptions& o) {
    if (Application::quitRequested()) return Stop::Done;
    if (o.frames > 0 && Time::frameCount >= o.frames) return Stop::Done;
    // Unscaled time, so that a paused game (time scale 0) still ends.
    if (o.seconds > 0 && Time::unscaledTime + Time::kEpsilon >= o.seconds) return Stop::Done;
    bool unbounded = o.frames == 0 && o.seconds == 0;
    if (unbounded && Time::unscaledTime + Time::kEpsilon >= kHeadlessSafetyLimit)
        return Stop::SafetyLimit;
    return Stop::No;
}

// Limits are checked after the tick, so at least one frame runs.
void runFrames(Runtime& rt, const RunOptions& o, std::ostream& err) {
    Stop stop;
    do {
        rt.tick();
        stop = shouldStop(o);
    } while (stop == Stop::No);
    if (stop == Stop::SafetyLimit)
        err << "lowlight: stopped at the safety limit of " << kHeadlessSafetyLimit
            << " s of game time (give --frames, --seconds or a quit)\n";
}

// One run of the world; the runtime is gone (every OnDestroy done) when this returns.
int runWorld(const RunOptions& o, std::vector<InputEvent>* script, std::ostream& err) {
    RuntimeOptions ro;
    ro.fixedFrameTime = o.dt;
    ro.seed = o.seed;
    Runtime rt(ro);
    RandomF::InitState(o.seed);
    if (!openAndBoot(o, err) || !playScript(o, script, err)) return kExitFailed;
    runFrames(rt, o, err);
    // Dumped while `rt` is alive; its objects go when this function returns.
    return dumpIfAsked(o, err) ? kExitOk : kExitFailed;
}

}  // namespace

int runHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
    return runGame(o, out, err, runWorld);
}

}  // namespace engine
