#include "platform/sound/SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sound/SoundMixer.h"

namespace engine {

namespace {

constexpr int kRate = 48000;  // [Hz]
constexpr int kFrameBytes = int(sizeof(float)) * SoundMixer::kChannels;
// Queue bounds [output frames]. Below the floor a late frame would starve the device, so
// silence tops it up; above the ceiling the game clock has run ahead of the device (a stall
// paid out in one long frame), and the oldest part of that frame is dropped, not queued.
constexpr int kQueueFloor = kRate / 20;   // 50 ms: three frames at 60 Hz
constexpr int kQueueCeiling = kRate / 4;  // 250 ms

struct State {
    SDL_AudioDeviceID device = 0;
    SoundMixer mixer{kRate};
    std::vector<float> buffer;          // kQueueCeiling frames, allocated once at start
    std::vector<AudioSource*> playing;  // reused each frame
    bool warnedQueue = false;
};

State& state() {
    static State s;
    return s;
}

std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "no detail from SDL";
}

int queuedFrames() {
    return int(SDL_GetQueuedAudioSize(state().device) / kFrameBytes);
}

void queue(int frames) {
    State& s = state();
    if (SDL_QueueAudio(s.device, s.buffer.data(), Uint32(frames * kFrameBytes)) == 0) return;
    if (!s.warnedQueue) Log::warning("Sound output: cannot queue audio: " + sdlError());
    s.warnedQueue = true;
}

void queueSilence(int frames) {
    State& s = state();
    std::fill_n(s.buffer.begin(), size_t(frames) * SoundMixer::kChannels, 0.0f);
    queue(frames);
}

}  // namespace

bool SoundOutput::start(std::string& reason) {
    State& s = state();
    if (s.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = "no audio driver: " + sdlError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = SoundMixer::kChannels;
    want.samples = 1024;
    // No allowed changes: SDL converts to whatever the device really takes.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!s.device) {
        reason = "cannot open the audio device: " + sdlError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.buffer.assign(size_t(kQueueCeiling) * SoundMixer::kChannels, 0.0f);
    s.playing.reserve(64);
    s.mixer.clear();
    queueSilence(kQueueFloor);
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void SoundOutput::update(double dt) {
    State& s = state();
    if (!s.device) return;
    int frames = s.mixer.framesFor(dt);
    int queued = queuedFrames();
    if (queued < kQueueFloor) {
        queueSilence(kQueueFloor - queued);
        queued = kQueueFloor;
    }
    int room = std::max(0, kQueueCeiling - queued);
    if (frames > room) {
        s.mixer.skip(frames - room);
        frames = room;
    }
    if (frames > 0) {
        s.mixer.mix(s.buffer.data(), frames);
        queue(frames);
    }
    SoundMixer::collectPlaying(s.playing);
    s.mixer.capture(s.playing);
}

void SoundOutput::stop() {
    State& s = state();
    if (!s.device) return;
    SDL_CloseAudioDevice(s.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = 0;
    s.mixer.clear();
    s.playing.clear();
}

bool SoundOutput::running() {
    return state().device != 0;
}

double SoundOutput::queuedSeconds() {
    return running() ? double(queuedFrames()) / kRate : 0.0;
}

}  // namespace engine
