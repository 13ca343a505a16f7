// Audio state: exact headless lengths with pitch, one-shots, play-at-point, the sound events
// the trace shows, and clip files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/render/TempContent.h"
#include "support/WavWriter.h"

using namespace engine;
using testing_media::TempContent;

namespace {

// One sound event as an observer gets it, with the frame in which it arrived.
struct Heard {
    std::string path, clip;
    float volume;
    int frame;
};

// The order of the members matters: the runtime comes first because objects are created in it, the
// radio before its source, and `heard` before the listener that fills it.
class Audio : public ::testing::Test {
protected:
    Runtime rt;
    std::unique_ptr<AudioClip> second = AudioClip::Create("second", 44100, 1, 44100);  // 1 s
    // The sample count is per channel, so stereo does not halve the length: 11025 / 44100 is 0.25
    // s.
    std::unique_ptr<AudioClip> beep = AudioClip::Create("beep", 11025, 2, 44100);      // 0.25 s
    GameObject* radio = GameObject::Create("Radio");
    AudioSource* source = radio->AddComponent<AudioSource>();
    std::vector<Heard> heard;
    int token =
        observe::soundStarted().add([this](const std::string& p, const std::string& c, float v) {
            heard.push_back({p, c, v, Time::frameCount});
        });

    void SetUp() override { rt.tick(); }
    // The listener captures this fixture, so it has to be removed before the fixture is destroyed,
    // or a later sound would call into a dead object.
    void TearDown() override { observe::soundStarted().remove(token); }
    // Frames of `dt` until the source falls silent (at most `limit`).
    int framesUntilSilent(float dt, int limit = 1000) {
        // Looks before it ticks, so a source that is already silent gives 0. The limit keeps a
        // source that does not stop from hanging the test.
        int n = 0;
        while (source->isPlaying() && n < limit) {
            rt.tick(dt);
            ++n;
        }
        return n;
    }
};

struct LengthCase {
    float pitch;
    int frames;  // of 0.05 s until a 1 s clip has stopped
};

class ExactLength : public Audio, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ExactLength, ClipLastsItsLengthOverThePitch) {
    source->clip = second.get();
    source->pitch = GetParam().pitch;
    source->Play();
    // The count is the clip length over pitch and step: at pitch 1.25 a 1 s clip lasts 0.8 s,
    // which is 16 frames of 0.05 s.
    EXPECT_EQ(framesUntilSilent(0.05f), GetParam().frames);
}

// A negative pitch lasts as long as its positive twin: -2 takes the same 10 frames as 2.
INSTANTIATE_TEST_SUITE_P(Pitches, ExactLength,
                         ::testing::Values(LengthCase{1, 20}, LengthCase{2, 10},
                                           LengthCase{0.5f, 40}, LengthCase{-2, 10},
                                           LengthCase{1.25f, 16}));

// Audio runs on unscaled time; a wait of the clip's length started with it ends the frame the
// sound does, and slow motion does not stretch the sound.
class WaitsForTheClip : public Behaviour {
public:
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    // Stays 0 if the coroutine does not resume, which the test would see as a wrong frame.
    int resumedAt = 0;
    bool silentThen = false;
    // Starts the clip and the wait in the same frame. On resuming it notes at once whether the
    // source is silent, so the sound has to be finished before the coroutine goes on in that
    // frame.
    Co Go() {
        playClip(source, clip);
        co_await wait(clipLength(clip));
        resumedAt = Time::frameCount;
        silentThen = !source->isPlaying();
    }
    ENGINE_REFLECT(WaitsForTheClip, FIELDS(source, clip))
};

TEST_F(Audio, AWaitOfTheClipLengthEndsTheFrameTheSoundDoes) {
    auto* w = radio->AddComponent<WaitsForTheClip>();
    w->source = source;
    w->clip = second.get();
    w->StartCoroutine(w->Go());
    int started = Time::frameCount;
    // 30 frames are 1.5 s, enough to see a wait that ends later than the expected 20 frames.
    for (int i = 0; i < 30; ++i) rt.tick(0.05f);
    EXPECT_EQ(w->resumedAt, started + 20);
    EXPECT_TRUE(w->silentThen);
}

TEST_F(Audio, TimeScaleDoesNotStretchSound) {
    // At a quarter of the speed, a sound on scaled time would need 80 frames instead of 20.
    Time::timeScale = 0.25f;
    source->clip = second.get();
    source->Play();
    EXPECT_EQ(framesUntilSilent(0.05f), 20);
    // The time scale is global, so it is put back for whatever runs next.
    Time::timeScale = 1;
}

TEST_F(Audio, OneShotsOverlapAndLeaveTheClipAlone) {
    source->clip = second.get();
    source->volume = 0.5f;
    // The first beep starts at 0 s and the second at 0.1 s, each lasting 0.25 s. At 0.2 s both
    // still sound, at 0.3 s the second is left, and at 0.4 s it has ended too.
    source->PlayOneShot(beep.get(), 0.8f);
    rt.tick(0.1f);
    source->PlayOneShot(beep.get(), 1);
    // A one-shot plays in a voice of its own and does not replace the source's clip.
    EXPECT_EQ(source->clip.get(), second.get());
    ASSERT_EQ(source->voices().size(), 2u);
    rt.tick(0.1f);
    rt.tick(0.1f);  // the first has run its 0.25 s
    EXPECT_EQ(source->voices().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    rt.tick(0.1f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].path, "Radio");
    EXPECT_EQ(heard[0].clip, "beep");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.4f);  // the source's volume times the one-shot's
    EXPECT_FLOAT_EQ(heard[1].volume, 0.5f);
}

TEST_F(Audio, LoopingClipPlaysOnUntilStopped) {
    source->clip = beep.get();
    source->loop = true;
    source->Play();
    for (int i = 0; i < 40; ++i) rt.tick(0.05f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 1e-4f);  // 2 s is eight whole loops
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Stop after Pause gives up the paused sound, so the UnPause that follows has nothing to
    // resume.
    source->Stop();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, ClipAtPointRemovesItsObjectWhenItEnds) {
    AudioSource* s = AudioSource::PlayClipAtPoint(beep.get(), {1, 2, 3}, 0.3f);
    ASSERT_NE(s, nullptr);
    GameObject* temp = s->gameObject();
    EXPECT_EQ(temp->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(s->spatialBlend, 1);
    // Keeps the id and not the pointer, because the object is destroyed during the test and the
    // pointer would dangle.
    ObjectId id = temp->id();
    for (int i = 0; i < 4; ++i) rt.tick(0.05f);
    EXPECT_NE(Object::resolve(id), nullptr);  // 0.2 s of 0.25 s
    // The fifth tick reaches 0.25 s, and the object goes in the same frame as its sound ends.
    rt.tick(0.05f);
    EXPECT_EQ(Object::resolve(id), nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].path, "One shot audio");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.3f);
}

// Each refused call logs one warning that names the object and the reason, and no sound event is
// sent, so the trace would not show a sound that was not heard.
TEST_F(Audio, DisabledSourceOrMissingClipWarnsAndStaysSilent) {
    LogCapture log;
    source->Play();  // no clip
    source->clip = second.get();
    source->setEnabled(false);
    source->Play();
    source->PlayOneShot(beep.get());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(
        log.texts(LogLevel::Warning),
        (std::vector<std::string>{
            "Radio: AudioSource: cannot play: no clip",
            "Radio: AudioSource: cannot play 'second': the audio source is disabled",
            "Radio: AudioSource: cannot play a one-shot 'beep': the audio source is disabled"}));
}

TEST_F(Audio, PlayOnAwakeStartsWhenTheObjectComesOn) {
    GameObject* go = GameObject::Create("Hum");
    // Switched off before the source is added, so the source does not try to start before it has a
    // clip. The test sets no flag: playing on awake is the default.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = second.get();
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);  // switched off, it stops
    EXPECT_FALSE(s->isPlaying());
}

// ---- files ----

// A silent PCM WAV file of `frames`; `claimed` overrides the data chunk's declared size.
std::string wav(int rate, int channels, int bits, int frames, int64_t claimed = -1) {
    // One frame holds a sample for each channel: 33075 mono frames of 16 bits make 66150 bytes.
    std::string silence(size_t(frames * channels * bits / 8), '\0');
    return testing_sound::wavFile(rate, channels, bits, 1, silence, claimed);
}

// Length is frames over rate: 33075 / 22050 is 1.5 s and 4000 / 8000 is 0.5 s. The stereo file
// gives 4000 * 2 = 8000 samples. Clips are looked up by file name without folder or extension.
TEST(AudioFiles, WavLengthComesFromItsHeader) {
    TempContent content;
    content.write("audio/door_open.wav", wav(22050, 1, 16, 33075));
    content.write("audio/hum.wav", wav(8000, 2, 8, 4000));
    auto* door = Assets::get<AudioClip>("door_open");
    auto* hum = Assets::get<AudioClip>("hum");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(hum, nullptr);
    EXPECT_FLOAT_EQ(door->length(), 1.5f);
    EXPECT_EQ(door->channels, 1);
    EXPECT_FLOAT_EQ(hum->length(), 0.5f);
    EXPECT_EQ(hum->samples().size(), 8000u);  // decoded on demand, both channels
}

TEST(AudioFiles, OggVorbisLengthComesFromTheStream) {
    // tools/make-test-audio.sh made it: 0.75 s of a tone, mono, 22050 Hz.
    std::ifstream in(std::string(LOWLIGHT_SOURCE_DIR) + "/tests/platform/audio/fixtures/tone.ogg",
                     std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture file that cannot be opened reads as empty, so this stops the test here and not at
    // a confusing decode error.
    ASSERT_FALSE(bytes.empty());
    TempContent content;
    content.write("audio/tone.ogg", bytes);
    auto* tone = Assets::get<AudioClip>("tone");
    ASSERT_NE(tone, nullptr);
    // Allows an error of one sample at 22050 Hz.
    EXPECT_NEAR(tone->length(), 0.75f, 1.f / 22050);
    EXPECT_EQ(tone->channels, 1);
    EXPECT_EQ(tone->frequency, 22050);
}

TEST(AudioFiles, BrokenFilesAreErrorsNamingTheFile) {
    TempContent content;
    // 100 mono frames of 16 bits are 200 bytes, while the header claims 5000; both numbers have to
    // appear in the error.
    std::string truncated = wav(22050, 1, 16, 100, 5000);
    // The length is given because the bytes contain NULs; without it the string would end at the
    // first one.
    const std::string fmtless("RIFF\x10\0\0\0WAVEdata\0\0\0\0", 20);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"truncated.wav", truncated,
         "truncated: its 'data' chunk claims 5000 bytes but only 200 remain"},
        {"text.wav", "hello", "not a WAV file"},
        {"fmtless.wav", fmtless, "its data chunk comes before its format chunk"},
        {"adpcm.wav",
         [] {
             std::string s = wav(8000, 1, 16, 10);
             s[20] = 2;  // format 2: compressed
             return s;
         }(),
         "only PCM"},
        {"noise.ogg", "OggS but not really", "not a valid Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        std::string file = content.write(std::string("audio/") + c.name, c.bytes);
        // Cuts the name at the dot, since assets are loaded by name without the extension:
        // "truncated.wav" is asked for as "truncated".
        std::string name(c.name, std::strchr(c.name, '.'));
        std::string error;
        EXPECT_EQ(Assets::load(AudioClip::assetKind(), name, error), nullptr);
        // Searching backwards from position 0 tests that the error begins with the file's path.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // With no file behind the name there is no path to report, so the message names the kind of
    // asset and the name asked for.
    EXPECT_EQ(Assets::load(AudioClip::assetKind(), "absent", error), nullptr);
    EXPECT_NE(error.find("no audio clip named 'absent'"), std::string::npos) << error;
}

}  // namespace
