// Frame-loop costs: per-component Update dispatch against a plain loop of virtual calls, and
// resuming timed sequences. Allocations are counted to show the loop allocates nothing per
// frame once waits are scheduled.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Engine.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {
using namespace engine;

class Ticker : public Behaviour {
public:
    int count = 0;
    void Update() override { ++count; }
    ENGINE_REFLECT(Ticker, FIELDS(count))
};

// The baseline: the same components, called through the same virtual Update by a plain loop.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    std::vector<Behaviour*> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back(GameObject::Create("t")->AddComponent<Ticker>());
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (Behaviour* b : objects) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Arg(100000);

void BM_UpdateDispatch(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("t")->AddComponent<Ticker>();
    rt.tick();  // Start everything
    long before = gAllocations.load();
    for (auto _ : state) {
        rt.tick();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        double(gAllocations.load() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Arg(100000);

// The same, with the behaviours switched on in a random order, as they come to be in a scene
// played for a while: the dispatch list no longer runs through memory in order, so the
// processor's own prefetching cannot guess the next object.
void BM_UpdateDispatchScattered(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    std::vector<Behaviour*> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(GameObject::Create("t")->AddComponent<Ticker>());
        objects.back()->setEnabled(false);
    }
    RandomF::InitState(3);
    for (size_t i = objects.size(); i > 1; --i)
        std::swap(objects[i - 1], objects[size_t(RandomF::Range(0, int(i)))]);
    for (Behaviour* b : objects) b->setEnabled(true);
    rt.tick();
    for (auto _ : state) {
        rt.tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatchScattered)->Arg(10000)->Arg(100000);

long gResumes = 0;

class Waiter : public Behaviour {
public:
    Co Loop() {
        for (;;) {
            co_await engine::wait(0.1);
            ++gResumes;
        }
    }
    ENGINE_REFLECT(Waiter)
};

// Makes n objects with make(i), ticking a frame after every seventh so that their due times
// spread over the frames, then lets the first waits come due.
template <class F>
void spread(Runtime& rt, int n, F&& make) {
    rt.tick();
    for (int i = 0; i < n; ++i) {
        make();
        if (i % 7 == 0) rt.tick();
    }
    rt.runFor(0.2);
}

// Ticks while the benchmark runs; reports the cost of each event that `events` counts
// ("ns_per_<what>", "<what>s_per_frame") and the allocations per frame.
void framesCounting(benchmark::State& state, Runtime& rt, const long& events, std::string what) {
    long before = gAllocations.load();
    long eventsBefore = events;
    double frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rt.tick();
        ++frames;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double counted = double(events - eventsBefore);
    state.counters["ns_per_" + what] = counted > 0 ? seconds * 1e9 / counted : 0;
    state.counters["allocs_per_frame"] = double(gAllocations.load() - before) / frames;
    state.counters[what + "s_per_frame"] = counted / frames;
}

// 100,000 sequences each waiting 0.1 s of game time; at 60 frames a second about a sixth of
// them resume every frame.
void BM_SequenceResume(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    spread(rt, int(state.range(0)), [] {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    });
    framesCounting(state, rt, gResumes, "resume");
}
BENCHMARK(BM_SequenceResume)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- delayed calls

long gCalls = 0;

class Caller : public Behaviour {
public:
    void Tick() { ++gCalls; }
    ENGINE_REFLECT(Caller, OPS(Tick))
};

// 100,000 behaviours each calling Tick every 0.1 s (InvokeRepeating), spread like the
// sequences above: the cost per call, to set against the cost per resumed sequence.
void BM_InvokeRepeating(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    spread(rt, int(state.range(0)), [] {
        GameObject::Create("c")->AddComponent<Caller>()->InvokeRepeating("Tick", 0.1f, 0.1f);
    });
    framesCounting(state, rt, gCalls, "call");
}
BENCHMARK(BM_InvokeRepeating)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Unloading a scene of N objects whose behaviours each wait for a delayed call: every
// destroyed behaviour cancels its own calls.
void BM_UnloadWithPendingInvokes(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    const int n = int(state.range(0));
    rt.tick();
    for (auto _ : state) {
        state.PauseTiming();
        int scene = rt.newSceneId();
        rt.setActiveSceneId(scene);
        for (int i = 0; i < n; ++i)
            GameObject::Create("c")->AddComponent<Caller>()->Invoke("Tick", 100);
        state.ResumeTiming();
        rt.unloadScene(scene);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnloadWithPendingInvokes)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
