#pragma once
// Turns the audio module's play state into stereo samples. Testable without a device: the
// output (SoundOutput) only moves the samples to SDL.
//
// Timing follows the audio module, never its own clock. Once per frame, after the game code,
// capture() records every playing voice where the module has it (its time into the clip) with
// the gains of that moment; the next frame's mix() plays those voices forward for that frame's
// duration. The module advances each voice by the same unscaled frame time at the start of the
// next frame, so the next capture starts exactly where the previous mix ended: a voice started
// in a frame sounds from its first sample, one that ended mid-frame keeps its tail, and a
// stopped one is cut at the frame it was stopped in. The price is one frame of latency.
//
// Gains of one voice, with v = volume × one-shot scale (0..1) × AudioListener::volume, 0 when
// muted, b = spatialBlend (0..1):
//   2D part: balance by panStereo p: left × (p > 0 ? 1 − p : 1), right × (p < 0 ? 1 + p : 1).
//   3D part: the clip mixed to mono, × distanceAttenuation(), panned by panGains().
//   out = v × ((1 − b) × 2D + b × 3D).
// Nothing sounds while AudioListener::pause is set or when the scene has no enabled listener.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"

namespace engine {

// Volume factor of a spatial source at `distance` [m] from the listener:
//   Logarithmic (and Custom, which has no curve to read): minDistance / d with d clamped
//   to [minDistance, maxDistance], so 1 inside minDistance and minDistance / maxDistance
//   beyond maxDistance.
//   Linear: 1 − (d − minDistance) / (maxDistance − minDistance), clamped to 0..1.
// minDistance below 0.001 m counts as 0.001 m; a maxDistance below minDistance as minDistance.
float distanceAttenuation(AudioRolloffMode mode, float distance, float minDistance,
                          float maxDistance);

struct StereoGains {
    float left = 0, right = 0;
};
// Equal-power pan of x in −1 (left) .. 1 (right): θ = (x + 1)·π/4, gains (cos θ, sin θ), so
// left² + right² = 1 everywhere and the centre gives 0.707 on each side.
StereoGains panGains(float x);
// Where a source sits between the listener's left and right ears: the cosine of its direction
// to the listener's right vector, −1..1 (0 straight ahead, behind, or at the listener).
float panPosition(const Vector3& listenerPosition, const Vector3& listenerRight,
                  const Vector3& sourcePosition);

class SoundMixer {
public:
    static constexpr int kChannels = 2;  // output is interleaved left, right

    explicit SoundMixer(int outputRate = 48000);  // [Hz]
    int outputRate() const { return rate_; }

    // Output frames that `dt` [s] of game time makes. The fraction left over carries to the
    // next call, so no time is lost, and capture() places the voices back by it, so the mix
    // after a capture starts exactly where the previous one ended.
    int framesFor(double dt);
    // Records what `sources` sound now (the voices of those that are playing) and the listener
    // of the scene; replaces the previous capture. Allocates only when more voices sound than
    // ever before.
    void capture(const std::vector<AudioSource*>& sources);
    // Overwrites `out` with `frames` stereo frames of the captured voices and moves them on;
    // ended voices drop out. Never allocates.
    void mix(float* out, int frames);
    // Moves the captured voices on by `frames` without output (catching up after a stall).
    void skip(int frames);
    void clear() {
        voices_.clear();
        carry_ = 0;
    }
    int voiceCount() const { return int(voices_.size()); }

    // The enabled sources of the current runtime that are playing, into `out` (cleared first;
    // its storage is reused). Nothing when there is no runtime.
    static void collectPlaying(std::vector<AudioSource*>& out);

private:
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0;  // [clip frames]
        double step = 0;      // clip frames per output frame
        bool loop = false;
        float gain[2][2] = {};  // [out channel][clip channel]
    };
    bool captureListener();
    void captureSource(const AudioSource& source);
    void addVoice(const AudioSource& source, const AudioVoice& voice);
    void setGains(Voice& out, const AudioSource& source, float volumeScale) const;
    // Each returns false once the voice has ended.
    static bool render(Voice& v, float* out, int frames);
    static bool advance(Voice& v, int frames);

    int rate_;
    double carry_ = 0;  // [output frames] of game time not yet mixed, 0..1
    std::vector<Voice> voices_;
    Vector3 listenerPosition_;
    Vector3 listenerRight_ = Vector3::right;
    bool warnedNoListener_ = false;
};

}  // namespace engine
