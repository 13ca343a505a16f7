// Media costs per frame: clip players sampling their curves and playing audio sources, each
// against the same frame without them and against a plain loop doing the same work.
// Targets: 1,000 animated objects sampling a 3-curve clip under 1 ms per frame; 1,000 playing
// sources under 0.2 ms per frame headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace {
using namespace engine;

constexpr double kFrame = 1.0 / 60;

std::unique_ptr<AnimationClip> bobbing() {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = "Bob";
    clip->wrapMode = WrapMode::Loop;
    for (const char* p : {"localPosition.x", "localPosition.y", "localPosition.z"})
        clip->SetCurve(
            "", "", p,
            AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1.0f, 0.5f, 0, 0}, {2.0f, 0, 0, 0}}));
    return clip;
}

// The frame loop with n bare objects: what the media components add is measured against it.
void BM_FrameWithBareObjects(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("o");
    rt.tick();
    for (auto _ : state) rt.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBareObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAnimatedObjects(benchmark::State& state) {
    Log::setPrintEnabled(false);
    auto clip = bobbing();
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = GameObject::Create("o")->AddComponent<Animation>();
        a->AddClip(clip.get());
        a->Play("Bob");
        (*a)["Bob"].time = float(i) * 0.001f;  // spread over the clip
    }
    rt.tick();
    for (auto _ : state) rt.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimatedObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same work by hand: three curves evaluated and one position set per object.
void BM_PlainCurveLoop(benchmark::State& state) {
    Log::setPrintEnabled(false);
    auto clip = bobbing();
    Runtime rt;
    std::vector<Transform*> ts;
    std::vector<float> times;
    for (int i = 0; i < state.range(0); ++i) {
        ts.push_back(GameObject::Create("o")->transform());
        times.push_back(float(i) * 0.001f);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < ts.size(); ++i) {
            float t = Mathf::Repeat(times[i] += float(kFrame), clip->length);
            ts[i]->setLocalPosition({clip->curves[0].curve.Evaluate(t),
                                     clip->curves[1].curve.Evaluate(t),
                                     clip->curves[2].curve.Evaluate(t)});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainCurveLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPlayingSources(benchmark::State& state) {
    Log::setPrintEnabled(false);
    auto clip = AudioClip::Create("hum", 44100 * 3, 1, 44100);
    Runtime rt;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("o")->AddComponent<AudioSource>();
        s->clip = clip.get();
        s->loop = true;
        s->pitch = 0.5f + float(i % 10) * 0.1f;
        s->Play();
        sources.push_back(s);
    }
    rt.tick();
    for (auto _ : state) rt.tick(kFrame);
    int playing = 0;
    for (AudioSource* s : sources) playing += s->isPlaying();
    state.counters["playing"] = playing;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
