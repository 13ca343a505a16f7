#pragma once
// Audio state: clips (content/audio/NAME.wav or .ogg), sources that play them, and the one
// listener. Headless there is no sound device, but timing is exact: a voice plays for the
// clip's length ÷ |pitch| seconds of unscaled time (the global time scale does not slow
// sound; the game lowers the pitch itself for slow motion). Voice time advances at the start
// of each frame, so a clip started in frame N at time T has stopped by the first frame at or
// after T + length ÷ |pitch| — the frame in which a wait of that length started with it ends.
//
//   playOnce(audio, openSound, openvolum);   // null-safe, warns once when unset
//
// Every start raises observe::soundStarted (the `sound` lines of --trace).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;

class AudioClip : public Asset {
public:
    // The clip's sample frames are only decoded when samples() is first called, so the length
    // is known without them (and headless runs never decode).
    float length() const { return frequency > 0 ? float(double(frames) / frequency) : 0.0f; }
    int frequency = 0;  // [Hz]
    int channels = 0;
    long long frames = 0;  // sample frames (one sample per channel each)
    std::string path;      // the file it came from; empty for clips made in code

    // Interleaved samples in -1..1; decoded once on first use. Empty for clips made in code
    // and for files that fail to decode (logged once).
    const std::vector<float>& samples() const;

    // A silent clip of the given size, owned by the caller (tests, generated sounds).
    static std::unique_ptr<AudioClip> Create(std::string name, long long frames, int channels,
                                             int frequency);
    // .wav (PCM 8/16/24/32-bit or 32-bit float) and .ogg (Vorbis). A truncated or malformed
    // file is an error naming it.
    static const AssetKind& assetKind();

private:
    mutable std::vector<float> samples_;
    mutable bool decoded_ = false;
};

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// What a source is sounding: its own clip or a one-shot.
struct AudioVoice {
    Ref<AudioClip> clip;
    double time = 0;        // [s] into the clip
    float volumeScale = 1;  // of a one-shot
    bool oneShot = false;
};

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    float volume = 1;  // [0..1]
    float pitch = 1;   // playback rate; the duration is length ÷ |pitch|, 0 holds
    bool loop = false;
    bool playOnAwake = true;  // play `clip` whenever the component enables
    bool mute = false;
    float spatialBlend = 0;  // 0 = 2D, 1 = fully 3D
    float dopplerLevel = 1;
    float panStereo = 0;      // -1 left .. 1 right
    float minDistance = 1;    // [m] full volume inside
    float maxDistance = 500;  // [m]
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    int priority = 128;  // 0 most important .. 256

    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Starts `clip` from the beginning (or resumes a paused one). A disabled source or one
    // without a clip: a warning, nothing plays.
    void Play();
    // Plays `clip` once over whatever sounds, at volume × volumeScale. Several overlap; the
    // source's own clip is not changed.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    // The clip or any one-shot is sounding (a paused clip is not).
    bool isPlaying() const;
    // Position in the source's own clip [s].
    float time() const;
    void setTime(float seconds);

    // A temporary object at `position` with a 3D source that plays the clip once and removes
    // itself when it ends. Returns the source (null for no clip).
    static AudioSource* PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1);

    // What sounds now (for the mixer): the clip's voice first, if any, then the one-shots.
    const std::vector<AudioVoice>& voices() const { return voices_; }
    bool paused() const { return paused_; }

    // Advances every voice by dt [s] of unscaled time (the frame loop calls this).
    void advance(double dt);

    void OnEnable() override;
    void OnDisable() override;

    // Level data: PlayOneShot takes a clip name from content/audio.
    void PlayOneShotByName(std::string clipName);

    ENGINE_REFLECT(AudioSource,
                   FIELDS(clip, volume, pitch, loop, playOnAwake, mute, spatialBlend, dopplerLevel,
                          panStereo, minDistance, maxDistance, rolloffMode, priority),
                   OPS(Play, Stop, Pause, UnPause), OP_AS(PlayOneShotByName, "PlayOneShot"))

private:
    bool canPlay(const AudioClip* c, const char* what) const;
    void started(const AudioClip& c, float volumeScale) const;
    AudioVoice* mainVoice();

    std::vector<AudioVoice> voices_;
    bool paused_ = false;
    bool removeWhenDone_ = false;  // a PlayClipAtPoint object

public:
    int listSlot_ = -1;  // place in the list whose voices advance
};

// The ears of the scene: one, on the camera that carries it.
class AudioListener : public Behaviour {
public:
    static inline float volume = 1;    // global volume [0..1]
    static inline bool pause = false;  // pauses every source while set

    ~AudioListener() override;
    // The enabled listener (the first enabled when there are several), or null.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(AudioListener)

public:
    int listSlot_ = -1;
};

// ---- null-safe steps for game code ----

// "Play it once at volume v": a one-shot on the source.
void playOnce(const Ref<AudioSource>& source, const Ref<AudioClip>& clip, float volume = 1);
// "Set the clip of the source to c and play it once at volume v".
void setClipAndPlayOnce(const Ref<AudioSource>& source, const Ref<AudioClip>& clip,
                        float volume = 1);
// "Set the clip and play it": the source's own voice from the start.
void playClip(const Ref<AudioSource>& source, const Ref<AudioClip>& clip);
void play(const Ref<AudioSource>& source);
void stop(const Ref<AudioSource>& source);
bool isPlaying(const Ref<AudioSource>& source);  // false when unset
float clipLength(const Ref<AudioClip>& clip);    // [s]; 0 when unset
// The AudioSource on the object, or null after a warning naming the object.
AudioSource* audioSourceOn(GameObject* object);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AudioRolloffMode, Logarithmic, Linear, Custom)
