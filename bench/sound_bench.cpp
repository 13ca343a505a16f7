// The mixer's cost: 32 playing sources (half spatial, a third pitched, mono and stereo clips at
// 44.1 kHz resampled to 48 kHz) mixed for one second of sound in 60 frames, capture included.
// Reported as core_share = mix time ÷ audio time, printed with SI prefixes ("5.3m" = 0.0053,
// 0.53% of one core). Target: under 0.05 (5% of one core).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/sound/SoundMixer.h"

namespace {
using namespace engine;

constexpr int kOutRate = 48000;
constexpr int kFrames = 60;
constexpr int kPerFrame = kOutRate / kFrames;

void put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// Two seconds of a 16-bit tone at 44.1 kHz.
std::string toneWav(int channels, double hz) {
    const int rate = 44100, frames = 2 * rate;
    std::string data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            put(data, uint16_t(int16_t(8000 * std::sin(2 * M_PI * hz * (i + c) / rate))), 2);
    std::string s = "RIFF";
    put(s, uint32_t(36 + data.size()), 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, uint32_t(channels), 2);
    put(s, rate, 4);
    put(s, uint32_t(rate * channels * 2), 4);
    put(s, uint32_t(channels * 2), 2);
    put(s, 16, 2);
    s += "data";
    put(s, uint32_t(data.size()), 4);
    return s + data;
}

class Content {
public:
    Content() {
        dir_ = std::filesystem::temp_directory_path() /
               ("lowlight-sound-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "audio");
        std::ofstream(dir_ / "audio/mono.wav", std::ios::binary) << toneWav(1, 440);
        std::ofstream(dir_ / "audio/stereo.wav", std::ios::binary) << toneWav(2, 220);
        Assets::setContentRoot(dir_.string());
    }
    ~Content() {
        Assets::setContentRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

void BM_Mix32Sources(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Content content;
    Runtime rt;
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    AudioClip* clips[] = {Assets::get<AudioClip>("mono"), Assets::get<AudioClip>("stereo")};
    for (int i = 0; i < 32; ++i) {
        GameObject* go = GameObject::Create("Source");
        go->transform()->setPosition({float(i % 8) - 4, 0, float(i / 8) * 3});
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clips[i % 2];
        s->loop = true;
        s->spatialBlend = i % 2 == 0 ? 1.0f : 0.0f;
        s->pitch = i % 3 == 0 ? 0.8f + 0.05f * float(i % 7) : 1.0f;
        s->rolloffMode = i % 4 < 2 ? AudioRolloffMode::Logarithmic : AudioRolloffMode::Linear;
        s->Play();
        s->setTime(0.05f * float(i));
    }
    rt.tick();
    SoundMixer mixer(kOutRate);
    std::vector<AudioSource*> playing;
    std::vector<float> out(size_t(kPerFrame) * SoundMixer::kChannels);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            SoundMixer::collectPlaying(playing);
            mixer.capture(playing);
            mixer.mix(out.data(), kPerFrame);
            benchmark::DoNotOptimize(out.data());
        }
    }
    if (mixer.voiceCount() != 32) state.SkipWithError("not every source was mixed");
    // One second of sound per iteration: iterations ÷ time, inverted, is time per audio second.
    state.counters["core_share"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32Sources)->Unit(benchmark::kMillisecond);

// Finding the playing sources walks the scene once per frame: its cost in a large scene of
// objects with three components each, 32 of them sources.
void BM_CollectPlayingIn2000Objects(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    auto clip = AudioClip::Create("silent", 48000, 1, 48000);
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("o");
        go->AddComponent<AudioListener>()->setEnabled(false);
        go->AddComponent<AudioListener>()->setEnabled(false);
        if (i % 62 == 0) {
            auto* s = go->AddComponent<AudioSource>();
            s->clip = clip.get();
            s->loop = true;
            s->Play();
        } else {
            go->AddComponent<AudioListener>()->setEnabled(false);
        }
    }
    std::vector<AudioSource*> playing;
    for (auto _ : state) {
        SoundMixer::collectPlaying(playing);
        benchmark::DoNotOptimize(playing.data());
    }
    if (playing.size() != 33) state.SkipWithError("wrong number of playing sources");
}
BENCHMARK(BM_CollectPlayingIn2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
