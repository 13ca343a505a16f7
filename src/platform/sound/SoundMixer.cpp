/*
 * Resamples captured voices and adds them into an interleaved stereo buffer through a 2×2 gain
 * matrix per voice. capture() reads the listener and the sources once and stores position, step
 * and gains, so mix() and skip() need only voices_ and the clips' samples. framesFor() has to run
 * before the capture that follows it, because addVoice() shifts each position by the fraction left
 * in carry_. mix() and skip() erase voices that have ended, while the next capture() rebuilds the
 * whole list.
 */
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {

constexpr float kMinDistanceFloor = 0.001f;  // [m] keeps minDistance / d finite

// The clip's frames as decoded; 0 when it has none to play.
long long decodedFrames(const AudioClip& clip) {
    if (clip.channels < 1 || clip.frequency <= 0) return 0;
    // Integer division drops an incomplete last frame: 5 samples in 2 channels make 2 frames, so
    // reads by frame stay inside the data.
    return (long long)(clip.samples().size() / size_t(clip.channels));
}

// Settings come from level data and game code; NaN must not reach the samples, so these map it
// to 0 (inaudible) where std::clamp would pass it through.
float unitClamp(float x) {
    return x > 0 ? (x < 1 ? x : 1.0f) : 0.0f;
}
// For a pan the 0 that NaN maps to is the centre, not silence.
float signedUnitClamp(float x) {
    return x > -1 ? (x < 1 ? x : 1.0f) : (x <= -1 ? -1.0f : 0.0f);
}

bool silent(const float (&g)[2][2]) {
    return g[0][0] == 0 && g[0][1] == 0 && g[1][0] == 0 && g[1][1] == 0;
}

// The registry's type chain, not dynamic_cast: the scene walk runs every frame over every
// component, and a failing dynamic_cast is several times slower.
bool isAudioSource(const Component& c) {
    // Walking up the base types also accepts classes derived from AudioSource.
    for (const TypeInfo* t = &c.type(); t; t = t->base)
        if (t == &AudioSource::staticType()) return true;
    return false;
}

}  // namespace

// With minDistance 1, maxDistance 5 and distance 3, Linear gives 1 − 2/4 = 0.5 and the other modes
// give 1/3.
float distanceAttenuation(AudioRolloffMode mode, float distance, float minDistance,
                          float maxDistance) {
    if (std::isnan(distance)) return 0;
    // A NaN limit fails these comparisons, so it falls back to the floor here and to lo below.
    float lo = minDistance > kMinDistanceFloor ? minDistance : kMinDistanceFloor;
    float hi = maxDistance > lo ? maxDistance : lo;
    float d = std::clamp(distance, lo, hi);
    if (mode != AudioRolloffMode::Linear) return lo / d;
    // An empty range would divide by zero below, so it becomes a step: full volume up to lo,
    // nothing beyond.
    if (hi <= lo) return distance <= lo ? 1.0f : 0.0f;
    return std::clamp(1.0f - (d - lo) / (hi - lo), 0.0f, 1.0f);
}

StereoGains panGains(float x) {
    float theta = (signedUnitClamp(x) + 1.0f) * std::numbers::pi_v<float> / 4;
    return {std::cos(theta), std::sin(theta)};
}

float panPosition(const Vector3& listenerPosition, const Vector3& listenerRight,
                  const Vector3& sourcePosition) {
    Vector3 to = sourcePosition;
    to -= listenerPosition;
    // Rounding can push the dot product of two unit vectors slightly past 1, hence the clamp.
    return signedUnitClamp(Vector3::Dot(to.normalized(), listenerRight.normalized()));
}

// A rate of at least 1 keeps the divisions by rate_ in addVoice() finite.
SoundMixer::SoundMixer(int outputRate) : rate_(std::max(outputRate, 1)) {}

int SoundMixer::framesFor(double dt) {
    // Written as a negation so that NaN also returns 0 and leaves carry_ untouched.
    if (!(dt > 0)) return 0;
    // At 48000 Hz, calls with dt = 0.01001 make 480.48 frames each: the first two return 480 and
    // carry 0.48, then 0.96, and the third returns 481 and carries 0.44.
    double exact = dt * rate_ + carry_;
    double whole = std::floor(exact);
    carry_ = exact - whole;
    // The cap comes before the cast because converting a double beyond int's range is undefined.
    return int(std::min(whole, 1e9));
}

void SoundMixer::capture(const std::vector<AudioSource*>& sources) {
    // Cleared before the listener check, so a pause or a missing listener leaves nothing to mix.
    voices_.clear();
    if (!captureListener()) return;
    for (const AudioSource* s : sources)
        if (s && s->isPlaying()) captureSource(*s);
}

bool SoundMixer::captureListener() {
    // Checked before the lookup, so a paused game does not use up the one warning, which clear()
    // does not re-arm.
    if (AudioListener::pause) return false;
    AudioListener* listener = AudioListener::current();
    if (!listener || !listener->transform()) {
        if (!warnedNoListener_)
            Log::warning("No enabled audio listener in the scene: nothing is heard");
        warnedNoListener_ = true;
        return false;
    }
    listenerPosition_ = listener->transform()->position();
    listenerRight_ = listener->transform()->right();
    return true;
}

void SoundMixer::captureSource(const AudioSource& source) {
    for (const AudioVoice& v : source.voices()) addVoice(source, v);
}

void SoundMixer::addVoice(const AudioSource& source, const AudioVoice& voice) {
    AudioClip* clip = voice.clip.get();
    if (!clip || decodedFrames(*clip) == 0) return;
    // A 44100 Hz clip at pitch 1 and 48000 Hz output steps 0.91875 clip frames. Only the size of
    // the pitch counts, so a negative one still moves forward.
    double step = std::fabs(double(source.pitch)) * clip->frequency / rate_;
    double position = voice.time * clip->frequency - carry_ * step;
    // Infinite or NaN values are rejected before the voice is added, since render() casts the
    // position to an integer index.
    if (!std::isfinite(position) || !std::isfinite(step)) return;
    Voice& v = voices_.emplace_back();
    v.clip = clip;
    v.position = position;  // below 0 for a voice that starts within the carried fraction
    v.step = step;
    v.loop = !voice.oneShot && source.loop;
    setGains(v, source, voice.volumeScale);
}

// A fully spatial centred source with attenuation 0.5 gets 0.707 × 0.5 × 0.5 ≈ 0.177 in all four
// entries, times v. A clip with both channels at 1 then gives about 0.354 v on each side.
void SoundMixer::setGains(Voice& out, const AudioSource& source, float volumeScale) const {
    float v = source.mute
                  ? 0.0f
                  : unitClamp(source.volume * volumeScale) * unitClamp(AudioListener::volume);
    float blend = unitClamp(source.spatialBlend);
    float p = signedUnitClamp(source.panStereo);
    float flatLeft = (1 - blend) * (p > 0 ? 1 - p : 1.0f);
    float flatRight = (1 - blend) * (p < 0 ? 1 + p : 1.0f);
    StereoGains spatial;
    // When this is skipped, spatial stays at zero and only the matrix diagonal carries the 2D
    // balance.
    if (blend > 0 && source.transform()) {
        Vector3 at = source.transform()->position();
        float distance = Vector3::Distance(at, listenerPosition_);
        float att = distanceAttenuation(source.rolloffMode, distance, source.minDistance,
                                        source.maxDistance);
        spatial = panGains(panPosition(listenerPosition_, listenerRight_, at));
        // The clip is heard as mono from its direction: each clip channel gives half.
        spatial.left *= blend * att * 0.5f;
        spatial.right *= blend * att * 0.5f;
    }
    // Rows are output channels, columns clip channels; a mono clip reads its one channel as
    // both columns, so the same matrix serves it.
    out.gain[0][0] = v * (flatLeft + spatial.left);
    out.gain[0][1] = v * spatial.left;
    out.gain[1][0] = v * spatial.right;
    out.gain[1][1] = v * (flatRight + spatial.right);
}

void SoundMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // render() adds to the buffer, so it must start at zero; out needs room for frames × 2 floats.
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    std::erase_if(voices_, [&](Voice& v) { return !render(v, out, frames); });
}

void SoundMixer::skip(int frames) {
    if (frames <= 0) return;
    std::erase_if(voices_, [&](Voice& v) { return !advance(v, frames); });
}

bool SoundMixer::advance(Voice& v, int frames) {
    AudioClip* clip = v.clip.get();
    double length = clip ? double(decodedFrames(*clip)) : 0.0;
    if (length <= 0) return false;
    v.position += v.step * frames;
    if (v.position < length) return true;
    if (!v.loop) return false;
    // fmod also covers a jump over several loops: position 25 in a clip of 10 frames becomes 5.
    v.position = std::fmod(v.position, length);
    return true;
}

bool SoundMixer::render(Voice& v, float* out, int frames) {
    AudioClip* clip = v.clip.get();
    long long n = clip ? decodedFrames(*clip) : 0;
    if (n == 0) return false;
    if (v.step <= 0) return true;  // pitch 0 holds the voice where it is, silent
    // An inaudible voice still moves on, so it ends when it would have ended if heard.
    if (silent(v.gain)) return advance(v, frames);
    const int ch = clip->channels;
    // A mono clip reads channel 0 for both sides; channels after the second are ignored.
    const int rightOffset = ch > 1 ? 1 : 0;
    const float* data = clip->samples().data();
    const double length = double(n);
    const float(&g)[2][2] = v.gain;
    for (int i = 0; i < frames; ++i, v.position += v.step) {
        // continue still runs the loop's increment, so the voice reaches 0 and starts within this
        // block.
        if (v.position < 0) continue;  // not started yet
        if (v.position >= length) {
            // What was already added to out stays; the caller erases the voice.
            if (!v.loop) return false;
            v.position = std::fmod(v.position, length);
        }
        // Linear interpolation; a loop reads across its seam, a one-off holds its last frame.
        long long i0 = (long long)v.position;
        // In a 4-frame loop, position 3.25 blends 0.75 of frame 3 with 0.25 of frame 0.
        long long i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        float t = float(v.position - double(i0));
        const float* a = data + i0 * ch;
        const float* b = data + i1 * ch;
        float l = a[0] + (b[0] - a[0]) * t;
        float r = a[rightOffset] + (b[rightOffset] - a[rightOffset]) * t;
        out[2 * i] += g[0][0] * l + g[0][1] * r;
        out[2 * i + 1] += g[1][0] * l + g[1][1] * r;
    }
    return true;
}

// The pointers put into out are plain, so they must be used before any of the sources is
// destroyed.
void SoundMixer::collectPlaying(std::vector<AudioSource*>& out) {
    out.clear();
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return;
    for (GameObject* go : rt->objects()) {
        if (!go || !go->activeInHierarchy() || go->destroying()) continue;
        for (const auto& c : go->components()) {
            // This check is what makes the static_cast below valid.
            if (!isAudioSource(*c)) continue;
            auto* s = static_cast<AudioSource*>(c.get());
            if (s->enabled() && s->isPlaying()) out.push_back(s);
        }
    }
}

}  // namespace engine
