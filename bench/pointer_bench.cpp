// Pointer routing in a blockout level of the game, headless: frames whose pointer stays still
// (the pointer is cast only when the swaying view has turned far enough) against frames whose
// pointer moves by a pixel each time, which list the cameras and cast the pointer's rays every
// frame, as every frame did before routing waited for a change. The two run in turns, batch by
// batch, so that a busy machine slows both alike; "still/moving" is their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"

namespace {
using namespace engine;

constexpr int kBatch = 200;  // frames

// Seconds that `kBatch` frames took.
double batch(Runtime& rt, bool movingPointer) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) {
        if (movingPointer) Input::placePointer(640 + float(i % 2), 360);
        rt.tick();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LevelFramesStillAgainstMovingPointer(benchmark::State& state) {
    namespace fs = std::filesystem;
    Log::setPrintEnabled(false);
    fs::path data = fs::temp_directory_path() / "lowlight-pointer-bench";
    fs::create_directories(data);
    PlayerPrefs::open(data.string());  // the level's savers never reach a real data folder
    {
        Runtime rt;
        std::vector<std::string> errors;
        if (!openContent(LOWLIGHT_SOURCE_DIR "/content", errors) ||
            !SceneManager::LoadSceneNow("Level01")) {
            state.SkipWithError("cannot load Level01");
        } else {
            Input::placePointer(640, 360);
            rt.runFor(2);  // the fade-in and the level's start are over
            double still = 0, moving = 0;
            for (auto _ : state) {
                still += batch(rt, false);
                moving += batch(rt, true);
            }
            double frames = double(state.iterations()) * kBatch;
            state.counters["still_us"] = still / frames * 1e6;
            state.counters["moving_us"] = moving / frames * 1e6;
            state.counters["still/moving"] = still / moving;
        }
        rt.clear();
    }
    PlayerPrefs::close();
    fs::remove_all(data);
}
BENCHMARK(BM_LevelFramesStillAgainstMovingPointer)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
