// The mixer: resampling, looping, one-shots, volumes and pause, distance and panning, decoded
// clip files, and staying in step with the audio module's voice times across frames.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/TempContent.h"
#include "platform/sound/SoundMixer.h"
#include "support/WavWriter.h"

using namespace engine;
using testing_media::TempContent;
using testing_sound::floatWav;

namespace {

// Plays clips through an AudioSource and checks the mixer's interleaved stereo output, as a rule
// against values worked out by hand or by readAt. The Mixer fixture carries the flow: capture
// hands the playing sources to the mixer, mix renders frames from them, and a tick moves the audio
// module's own voice times on. The tests capture again after changing settings and before the next
// mix. Ramps, sines and constants serve as clips, so a wrong position or gain shows in the value.
// The SpatialFormulas tests call the distance and pan functions directly, without a runtime.
constexpr int kRate = 48000;
constexpr double kFrameTime = 1.0 / 64;  // exact in float: 750 output frames per game frame
constexpr int kFrameOut = 750;

// Rises from 0 in equal steps and stays below 1, so each sample value names its own clip position:
// ramp(400)[100] is 0.25.
std::vector<float> ramp(int frames) {
    std::vector<float> r(static_cast<size_t>(frames));
    for (int k = 0; k < frames; ++k) r[size_t(k)] = float(k) / float(frames);
    return r;
}

// One period over the clip, so a loop is smooth across its seam as well.
std::vector<float> sine(int frames) {
    std::vector<float> r(static_cast<size_t>(frames));
    for (int k = 0; k < frames; ++k) r[size_t(k)] = float(std::sin(2 * M_PI * k / frames));
    return r;
}

std::vector<float> constant(int frames, float value) {
    return std::vector<float>(size_t(frames), value);
}

// A mono clip read at `pos` [clip frames] with linear interpolation: a loop wraps (also
// between its last and first frame), a one-off holds its last frame and is silent past it.
float readAt(const std::vector<float>& clip, double pos, bool loop) {
    double n = double(clip.size());
    // fmod keeps the sign, so a time before the start stays negative for a loop too, and the next
    // line turns it into silence.
    if (loop) pos = std::fmod(pos, n);
    if (pos < 0 || pos >= n) return 0;
    size_t i0 = size_t(pos);
    // In a 4-frame loop, position 3.5 lies halfway between frames 3 and 0; in a one-off both ends
    // are frame 3, so its value holds.
    size_t i1 = i0 + 1 < clip.size() ? i0 + 1 : (loop ? 0 : i0);
    float t = float(pos - double(i0));
    return clip[i0] + (clip[i1] - clip[i0]) * t;
}

class Mixer : public ::testing::Test {
protected:
    Runtime rt{RuntimeOptions{kFrameTime}};
    TempContent content;
    GameObject* ears = GameObject::Create("Ears");
    AudioListener* listener = ears->AddComponent<AudioListener>();
    GameObject* radio = GameObject::Create("Radio");
    AudioSource* source = radio->AddComponent<AudioSource>();
    SoundMixer mixer{kRate};
    std::vector<AudioSource*> playing;

    void SetUp() override { rt.tick(); }

    // Writes the samples as a float WAV and loads it by name, without folder or extension. Samples
    // are interleaved when there are two channels. A failed load only records a failure and
    // returns null, so the test goes on.
    AudioClip* clipOf(const std::string& name, const std::vector<float>& samples, int rate = kRate,
                      int channels = 1) {
        content.write("audio/" + name + ".wav", floatWav(rate, channels, samples));
        auto* clip = Assets::get<AudioClip>(name);
        EXPECT_NE(clip, nullptr) << name;
        return clip;
    }
    void capture() {
        SoundMixer::collectPlaying(playing);
        mixer.capture(playing);
    }
    std::vector<float> mix(int frames) {
        std::vector<float> out(size_t(frames) * 2, -9.0f);  // mix must overwrite
        mixer.mix(out.data(), frames);
        return out;
    }
    // The windowed loop's order, `frames` times: record what plays, play one frame, tick.
    std::vector<float> run(int frames) {
        std::vector<float> all;
        for (int f = 0; f < frames; ++f) {
            capture();
            // framesFor turns the frame time into a whole number of output frames. At 1/64 s that
            // is 750; at 1/1024 s it would be 46.875, so the count has to vary from frame to frame
            // to keep the fraction.
            std::vector<float> out = mix(mixer.framesFor(float(rt.frameTime())));
            all.insert(all.end(), out.begin(), out.end());
            // The tick comes after the mix, so the module's voice times move past the stretch just
            // played before the next capture reads them.
            rt.tick();
        }
        return all;
    }
    void playClip(const std::vector<float>& samples, float pitch, bool loop, int rate = kRate) {
        source->clip = clipOf("clip", samples, rate);
        source->pitch = pitch;
        source->loop = loop;
        source->Play();
    }
};

// Left and right of frame i.
float L(const std::vector<float>& out, size_t i) {
    return out[2 * i];
}
float R(const std::vector<float>& out, size_t i) {
    return out[2 * i + 1];
}

struct ResampleCase {
    int clipRate;
    float pitch;
    // This is clipRate / kRate times the size of the pitch: 96000 Hz at pitch 0.75 gives 2 * 0.75
    // = 1.5. Pitch -2 also steps by +2, so a negative pitch plays forwards.
    double step;  // clip frames per output frame
};

std::ostream& operator<<(std::ostream& os, const ResampleCase& c) {
    return os << c.clipRate << " Hz at pitch " << c.pitch;
}

class Resampling : public Mixer, public ::testing::WithParamInterface<ResampleCase> {};

TEST_P(Resampling, ReadsTheClipAtPitchTimesItsRate) {
    const ResampleCase& c = GetParam();
    std::vector<float> r = ramp(400);
    playClip(r, c.pitch, false, c.clipRate);
    capture();
    // The ramp has 400 frames, so even the smallest step of 0.5 is through it after 800 output
    // frames; the rest of the 1000 must be silent and the voice gone.
    std::vector<float> out = mix(1000);
    for (size_t i = 0; i < 1000; ++i) {
        float want = readAt(r, double(i) * c.step, false);
        ASSERT_NEAR(L(out, i), want, 1e-6) << "frame " << i;
        ASSERT_EQ(L(out, i), R(out, i)) << "a mono clip sounds the same on both sides";
    }
    EXPECT_EQ(mixer.voiceCount(), 0) << "ended within the mix";
}

INSTANTIATE_TEST_SUITE_P(PitchAndRate, Resampling,
                         ::testing::Values(ResampleCase{kRate, 0.5f, 0.5},
                                           ResampleCase{kRate, 1, 1}, ResampleCase{kRate, 2, 2},
                                           ResampleCase{kRate, -2, 2}, ResampleCase{24000, 1, 0.5},
                                           ResampleCase{96000, 0.75f, 1.5}));

struct FollowCase {
    int clipFrames;
    float pitch;
    bool loop;
    double frameTime = kFrameTime;  // [s]
    int startAfter = 0;             // frames of silence before the clip is played
};

std::ostream& operator<<(std::ostream& os, const FollowCase& c) {
    return os << c.clipFrames << " frames at pitch " << c.pitch << (c.loop ? ", looped" : "")
              << ", frame " << c.frameTime << " s, played after " << c.startAfter;
}

class FollowsTheModule : public Mixer, public ::testing::WithParamInterface<FollowCase> {};

// Frame after frame, each captured voice time picks up exactly where the previous frame's
// mix left off: no gap, no repeat, the first sample kept and the tail that ends mid-frame too.
TEST_P(FollowsTheModule, OneUnbrokenStreamAcrossFrames) {
    const FollowCase& c = GetParam();
    rt.setFrameTime(c.frameTime);
    std::vector<float> out = run(c.startAfter);
    std::vector<float> r = sine(c.clipFrames);
    playClip(r, c.pitch, c.loop);
    std::vector<float> rest = run(8);
    out.insert(out.end(), rest.begin(), rest.end());
    // One silent frame at 1/1024 s gives 46.875, so the clip starts between two output frames:
    // frame 46 is still silent, and frame 47 at pitch 0.75 reads clip position 0.125 * 0.75 =
    // 0.09375.
    double start = c.startAfter * c.frameTime * kRate;  // the output frame it begins at
    for (size_t i = 0; i < out.size() / 2; ++i)
        ASSERT_NEAR(L(out, i), readAt(r, (double(i) - start) * c.pitch, c.loop), 1e-4)
            << "frame " << i;
    // Eight frames outlast each one-off case: 1000 clip frames at pitch 0.5 need 2000 of 6000
    // output frames, and at 1/1024 s, 100 clip frames at pitch 0.75 need about 133 of 375.
    EXPECT_EQ(source->isPlaying(), c.loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowsTheModule,
                         ::testing::Values(FollowCase{1000, 1, false},  // ends in frame 2
                                           FollowCase{1000, 0.5f, false},
                                           FollowCase{1000, 2, true},  // wraps inside frames
                                           FollowCase{700, 1.5f, true},
                                           FollowCase{750, 1, true},  // wraps on a boundary
                                           // 46.875 output frames a frame: fractions carried
                                           FollowCase{100, 1, true, 1.0 / 1024},
                                           FollowCase{100, 0.75f, false, 1.0 / 1024},
                                           FollowCase{100, 0.75f, false, 1.0 / 1024, 1}));

TEST_F(Mixer, OneShotsSoundOverTheClipAndEndOnTheirOwn) {
    source->clip = clipOf("hum", constant(4000, 0.25f));
    source->loop = true;
    source->Play();
    source->PlayOneShot(clipOf("click", constant(100, 0.5f)), 0.5f);
    source->PlayOneShot(clipOf("tick", constant(300, 0.125f)));
    capture();
    EXPECT_EQ(mixer.voiceCount(), 3);
    std::vector<float> out = mix(kFrameOut);
    struct Span {
        size_t from, to;
        float level;
    };
    // The levels fall as the one-shots run out: 0.625 up to frame 100, 0.375 up to 300, then the
    // hum alone. The click adds only 0.25 because its 0.5 samples are scaled by 0.5.
    for (Span s : {Span{0, 100, 0.25f + 0.25f + 0.125f}, Span{100, 300, 0.25f + 0.125f},
                   Span{300, 750, 0.25f}})
        for (size_t i = s.from; i < s.to; ++i) ASSERT_FLOAT_EQ(L(out, i), s.level) << i;
    EXPECT_EQ(mixer.voiceCount(), 1) << "the ended one-shots dropped out";
    // The capture after this tick asks the module afresh, so a one-shot still alive there would
    // come back as a voice.
    rt.tick();
    capture();
    EXPECT_EQ(mixer.voiceCount(), 1) << "and the audio module ended them too";
}

TEST_F(Mixer, StopCutsAtTheFrameItHappens) {
    playClip(ramp(4000), 1, false);
    run(1);
    source->Stop();
    std::vector<float> out = run(1);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

struct VolumeCase {
    const char* what;
    float listenerVolume, sourceVolume;
    bool pause, mute, listenerOff;
    float gain;
};

TEST_F(Mixer, GlobalVolumeSourceVolumeMuteAndPause) {
    // The gain is the product of both volumes, each held at 1: 2 and 3 still give 1, and 0.5 with
    // 0.5 gives 0.25.
    const VolumeCase cases[] = {
        {"plain", 1, 1, false, false, false, 1},
        {"global volume", 0.5f, 1, false, false, false, 0.5f},
        {"both volumes", 0.5f, 0.5f, false, false, false, 0.25f},
        {"volume above 1 is 1", 2, 3, false, false, false, 1},
        {"muted", 1, 1, false, true, false, 0},
        {"paused", 1, 1, true, false, false, 0},
        {"no listener", 1, 1, false, false, true, 0},
    };
    source->clip = clipOf("hum", constant(48000, 0.5f));
    source->loop = true;
    source->Play();
    LogCapture log;
    for (const VolumeCase& c : cases) {
        // Volume and pause are static on AudioListener, so they outlast a row; each row therefore
        // sets all five values, and the last one leaves these two at 1 and false.
        AudioListener::volume = c.listenerVolume;
        AudioListener::pause = c.pause;
        source->volume = c.sourceVolume;
        source->mute = c.mute;
        listener->setEnabled(!c.listenerOff);
        capture();
        std::vector<float> out = mix(10);
        EXPECT_FLOAT_EQ(L(out, 9), 0.5f * c.gain) << c.what;
        EXPECT_FLOAT_EQ(R(out, 9), 0.5f * c.gain) << c.what;
    }
    // Exactly one entry: the row without a listener is the only one to warn, and muted or paused
    // silence is not reported.
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"No enabled audio listener in the scene: nothing is heard"});
}

TEST_F(Mixer, PauseHoldsThePlacePauseOffResumesIt) {
    std::vector<float> r = ramp(4000);
    playClip(r, 1, false);
    run(1);
    AudioListener::pause = true;
    std::vector<float> paused = run(2);
    AudioListener::pause = false;
    std::vector<float> after = run(1);
    for (float v : paused) ASSERT_EQ(v, 0.0f);
    // The first frame played samples 0 to 749. Two paused frames must not move the place, so the
    // sound goes on at sample 750 and this frame ends at 1499.
    EXPECT_FLOAT_EQ(L(after, 0), r[kFrameOut]);
    EXPECT_FLOAT_EQ(L(after, kFrameOut - 1), r[2 * kFrameOut - 1]);
}

TEST(SpatialFormulas, DistanceAttenuation) {
    struct Case {
        AudioRolloffMode mode;
        float distance, minD, maxD, want;
    };
    // Logarithmic is min / distance, with the distance held between min and max. Linear is 1 - (d
    // - min) / (max - min), held within 0 to 1: at 6 m with 1..11 that is 1 - 5 / 10 = 0.5.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1, 10, 1},     // inside min
        {AudioRolloffMode::Logarithmic, 4, 1, 10, 0.25f},    // min / d
        {AudioRolloffMode::Logarithmic, 50, 1, 10, 0.1f},    // held at min / max
        {AudioRolloffMode::Custom, 4, 2, 10, 0.5f},          // no curve: logarithmic
        {AudioRolloffMode::Logarithmic, 2, 0, 10, 0.0005f},  // min floored at 1 mm
        {AudioRolloffMode::Linear, 0.5f, 1, 11, 1},
        {AudioRolloffMode::Linear, 6, 1, 11, 0.5f},
        {AudioRolloffMode::Linear, 8.5f, 1, 11, 0.25f},
        {AudioRolloffMode::Linear, 50, 1, 11, 0},
        {AudioRolloffMode::Linear, 2, 3, 1, 1},  // max below min: a step at min
        {AudioRolloffMode::Linear, 4, 3, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(distanceAttenuation(c.mode, c.distance, c.minD, c.maxD), c.want, 1e-6)
            << int(c.mode) << " at " << c.distance << " m, " << c.minD << ".." << c.maxD;
}

TEST(SpatialFormulas, EqualPowerPanOfTheDirection) {
    const Vector3 ear{1, 2, 3};
    struct Case {
        Vector3 right, at;
        float x, left, rightGain;
    };
    const float h = std::sqrt(0.5f);
    // Only the direction counts: 3 m and 10 m to the side both reach the end, and a right vector
    // of length 2 changes nothing. At the ear there is no direction, and the pan is centred. For x
    // = 0.5 the angle is (0.5 + 1) * 45 = 67.5 degrees, whose cosine and sine are the two gains.
    const Case cases[] = {
        {Vector3::right, {4, 2, 3}, 1, 0, 1},    // on the right
        {Vector3::right, {-9, 2, 3}, -1, 1, 0},  // on the left
        {Vector3::right, {1, 2, 9}, 0, h, h},    // ahead
        {Vector3::right, {1, 2, -9}, 0, h, h},   // behind
        {Vector3::right, {1, 2, 3}, 0, h, h},    // at the ear
        {{0, 0, -2}, {1, 2, -5}, 1, 0, 1},       // turned: its right is -z
        {Vector3::right, {1.5f, 2, 3.8660254f}, 0.5f, 0.3826834f, 0.9238795f},  // 30° right
    };
    for (const Case& c : cases) {
        float x = panPosition(ear, c.right, c.at);
        EXPECT_NEAR(x, c.x, 1e-5) << c.at.x << "," << c.at.y << "," << c.at.z;
        StereoGains g = panGains(x);
        EXPECT_NEAR(g.left, c.left, 1e-4);
        EXPECT_NEAR(g.right, c.rightGain, 1e-4);
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 1, 1e-5) << "equal power";
    }
}

TEST_F(Mixer, SpatialSourcesAreHeardFromWhereTheyAreRelativeToTheListener) {
    struct Case {
        const char* what;
        Vector3 at;
        float listenerYaw;  // [degrees]
        float blend;
        float left, right;  // gains on a mono clip
    };
    const float h = std::sqrt(0.5f);
    // Each gain is distance times pan: 4 m with min 1 gives 0.25, all on the right. At blend 0.5
    // the flat half adds 0.5 to both sides and the spatial half adds 0.5 * 0.25 = 0.125 to the
    // right.
    const Case cases[] = {
        {"right, 4 m", {4, 0, 0}, 0, 1, 0, 0.25f},
        {"left, 2 m", {-2, 0, 0}, 0, 1, 0.5f, 0},
        {"ahead, inside min", {0, 0, 0.5f}, 0, 1, h, h},
        {"right, listener turned round", {4, 0, 0}, 180, 1, 0.25f, 0},
        {"half 2D", {4, 0, 0}, 0, 0.5f, 0.5f, 0.5f + 0.125f},
    };
    source->clip = clipOf("hum", constant(48000, 1));
    source->loop = true;
    source->minDistance = 1;
    source->maxDistance = 100;
    source->Play();
    for (const Case& c : cases) {
        radio->transform()->setPosition(c.at);
        ears->transform()->setEulerAngles({0, c.listenerYaw, 0});
        source->spatialBlend = c.blend;
        capture();
        std::vector<float> out = mix(4);
        EXPECT_NEAR(L(out, 3), c.left, 1e-5) << c.what;
        EXPECT_NEAR(R(out, 3), c.right, 1e-5) << c.what;
    }
}

TEST_F(Mixer, StereoClipsKeepTheirSidesIn2DAndCollapseToMonoIn3D) {
    source->clip = clipOf("duet", {0.5f, -0.25f, 0.5f, -0.25f}, kRate, 2);
    source->loop = true;
    source->Play();
    capture();
    std::vector<float> flat = mix(2);
    EXPECT_FLOAT_EQ(L(flat, 1), 0.5f);
    EXPECT_FLOAT_EQ(R(flat, 1), -0.25f);
    source->panStereo = -0.5f;  // balance: the right side at half
    capture();
    std::vector<float> panned = mix(2);
    EXPECT_FLOAT_EQ(L(panned, 1), 0.5f);
    EXPECT_FLOAT_EQ(R(panned, 1), -0.125f);
    source->panStereo = 0;
    source->spatialBlend = 1;
    radio->transform()->setPosition({-1, 0, 0});
    capture();
    std::vector<float> spatial = mix(2);
    EXPECT_FLOAT_EQ(L(spatial, 1), 0.125f);  // (0.5 − 0.25) / 2, all on the left
    EXPECT_FLOAT_EQ(R(spatial, 1), 0);
}

TEST_F(Mixer, NonsenseSettingsAreSilenceNeverNaN) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        void (*spoil)(AudioSource&);
    };
    const Case cases[] = {
        {"pitch", [](AudioSource& s) { s.pitch = std::nanf(""); }},
        {"infinite pitch",
         [](AudioSource& s) { s.pitch = std::numeric_limits<float>::infinity(); }},
        {"volume", [](AudioSource& s) { s.volume = std::nanf(""); }},
        {"time", [](AudioSource& s) { s.setTime(std::nanf("")); }},
    };
    source->clip = clipOf("hum", constant(4800, 0.5f));
    source->loop = true;
    for (const Case& c : cases) {
        source->Play();
        // Spoiled after Play, so the bad value meets a voice that has already started.
        c.spoil(*source);
        capture();
        for (float v : mix(64)) ASSERT_EQ(v, 0.0f) << c.what;
        source->pitch = 1;
        source->volume = 1;
    }
    source->spatialBlend = nan;
    source->panStereo = nan;
    source->minDistance = nan;
    source->maxDistance = nan;
    capture();
    for (float v : mix(64)) ASSERT_TRUE(std::isfinite(v));
}

struct WavCase {
    const char* what;
    int channels, bits, format;
    std::string data;
    std::vector<float> left, right;  // what each side should play
};

TEST_F(Mixer, DecodedWavFilesPlayTheirSamples) {
    using testing_sound::floatData;
    using testing_sound::put16;
    // Goes through int16_t so that a negative value keeps its two's complement bits: -32768 is
    // stored as 0x8000.
    auto pcm16 = [](std::vector<int> values) {
        std::string s;
        for (int v : values) put16(s, uint16_t(int16_t(v)));
        return s;
    };
    // The 8-bit data strings are given with a length because a zero byte would otherwise end them.
    // 16-bit samples are divided by 32768, so 16384 is 0.5 and 32767 falls just short of 1; 8-bit
    // samples are unsigned with their middle at 128. Format 1 is integer PCM and 3 is float.
    const WavCase cases[] = {
        {"8-bit mono",
         1,
         8,
         1,
         std::string("\x80\xC0\x40\x00", 4),
         {0, 0.5f, -0.5f, -1},
         {0, 0.5f, -0.5f, -1}},
        {"8-bit stereo",
         2,
         8,
         1,
         std::string("\xC0\x40\xFF\x80", 4),
         {0.5f, 0.9921875f},
         {-0.5f, 0}},
        {"16-bit mono",
         1,
         16,
         1,
         pcm16({16384, -32768, 8192}),
         {0.5f, -1, 0.25f},
         {0.5f, -1, 0.25f}},
        {"16-bit stereo",
         2,
         16,
         1,
         pcm16({16384, -16384, 32767, 0}),
         {0.5f, 32767.f / 32768},
         {-0.5f, 0}},
        {"float mono", 1, 32, 3, floatData({0.75f, -0.125f}), {0.75f, -0.125f}, {0.75f, -0.125f}},
        {"float stereo", 2, 32, 3, floatData({0.25f, -0.75f, 1, -1}), {0.25f, 1}, {-0.75f, -1}},
    };
    int n = 0;
    for (const WavCase& c : cases) {
        // A new name for each row, so no row gets a clip loaded for an earlier one.
        std::string name = "file" + std::to_string(++n);
        content.write("audio/" + name + ".wav",
                      testing_sound::wavFile(kRate, c.channels, c.bits, c.format, c.data));
        source->Stop();
        source->clip = Assets::get<AudioClip>(name);
        ASSERT_NE(source->clip.get(), nullptr) << c.what;
        source->Play();
        capture();
        // The files have the mixer's own rate and the pitch is untouched, so output frame i is
        // file frame i. The size of left counts frames, not samples: four stereo samples make two
        // frames.
        std::vector<float> out = mix(int(c.left.size()));
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_FLOAT_EQ(L(out, i), c.left[i]) << c.what << " frame " << i;
            EXPECT_FLOAT_EQ(R(out, i), c.right[i]) << c.what << " frame " << i;
        }
    }
}

TEST_F(Mixer, OggVorbisClipsPlay) {
    std::ifstream in(std::string(LOWLIGHT_SOURCE_DIR) + "/tests/platform/audio/fixtures/tone.ogg",
                     std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    content.write("audio/tone.ogg", bytes);
    source->clip = Assets::get<AudioClip>("tone");
    ASSERT_NE(source->clip.get(), nullptr);
    source->Play();
    capture();
    std::vector<float> out = mix(4800);
    // Vorbis is lossy, so the samples are not compared one by one; the peak only shows that
    // something audible and within full scale was decoded.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(Mixer, ClipsWithoutSamplesAndDeletedClipsAreSkipped) {
    auto made = AudioClip::Create("silent", 4800, 1, kRate);  // made in code: no samples
    source->clip = made.get();
    source->Play();
    capture();
    EXPECT_EQ(mixer.voiceCount(), 0);
    source->clip = clipOf("hum", constant(4800, 0.5f));
    source->Play();
    capture();
    // Makes sure a voice is held before its clip goes away; otherwise the silence below would
    // prove nothing.
    ASSERT_EQ(mixer.voiceCount(), 1);
    Assets::setContentRoot("");  // unloads every clip, the captured one too
    // No new capture here: the mixer itself has to notice that the clip of its voice is gone, give
    // silence and drop the voice.
    std::vector<float> out = mix(8);
    for (float v : out) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
