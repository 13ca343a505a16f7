// Loading level data: a generated scene of 10,000 objects, each with a component of several
// field kinds and a reference to a sibling, built, activated and then thrown away.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace {
using namespace engine;

class BenchProp : public Behaviour {
public:
    float weight = 1;
    int count = 0;
    std::string label;
    Vector3 offset;
    Color tint = Color::white;
    Ref<GameObject> buddy;
    ENGINE_REFLECT(BenchProp, FIELDS(weight, count, label, offset, tint, buddy))
};

// Writes roots * (1 + childrenEach) objects as JSON text: generatedScene(1000, 9) gives 1000 rooms
// and 9000 props, 10,000 in all.
std::string generatedScene(int roots, int childrenEach) {
    std::ostringstream s;
    s << "{\"objects\": [\n";
    for (int r = 0; r < roots; ++r) {
        s << (r ? ",\n" : "") << "{\"id\": \"r" << r << "\", \"name\": \"Room" << r
          << "\", \"position\": [" << r << ", 0, 0], \"components\": [{\"type\": \"BenchProp\", "
          << "\"weight\": 2.5, \"count\": " << r << ", \"label\": \"room\"}], \"children\": [";
        // Each buddy names the next sibling and the last one wraps to the first: with 9 children,
        // c7 refers to c8 and c8 to (8 + 1) % 9 = c0. Most references therefore point at an object
        // further on in the text. The ids c0 to c8 repeat in every room, so the reference carries
        // the room's id too, as in "r3/c0".
        for (int c = 0; c < childrenEach; ++c)
            s << (c ? "," : "") << "{\"id\": \"c" << c
              << "\", \"name\": \"Prop\", \"position\": [0, " << c
              << ", 1], \"rotation\": [0, 90, 0], \"components\": [{\"type\": \"BenchProp\", "
              << "\"offset\": [1, 2, 3], \"tint\": [1, 0, 0, 1], \"buddy\": {\"ref\": \"r" << r
              << "/c" << (c + 1) % childrenEach << "\"}}]}";
        s << "]}";
    }
    s << "]}\n";
    return s.str();
}

void BM_LoadGeneratedScene(benchmark::State& state) {
    namespace fs = std::filesystem;
    Log::setPrintEnabled(false);
    fs::path dir = fs::temp_directory_path() / "lowlight-scene-bench";
    fs::create_directories(dir / "scenes");
    // The temporary stream closes at the end of its statement, so the file is complete before
    // openContent runs.
    std::ofstream(dir / "build.json") << "{\"scenes\": [\"Big\"]}";
    std::ofstream(dir / "scenes" / "Big.json") << generatedScene(1000, 9);  // 10,000 objects

    Runtime rt;
    std::vector<std::string> errors;
    if (!openContent(dir.string(), errors)) {
        state.SkipWithError(errors.empty() ? "cannot open content" : errors.front().c_str());
        return;
    }
    for (auto _ : state) {
        errors.clear();
        if (!SceneLoader::load("Big", errors)) {
            state.SkipWithError(errors.front().c_str());
            break;
        }
        // Counting and clearing stay outside the measured time. The clear also lets the next load
        // start without the previous scene's objects.
        state.PauseTiming();
        state.counters["objects"] = double(rt.objects().size());
        rt.clear();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
// The fixed count makes the time a mean of five loads.
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
