/*
 * Keeps track of what each audio source is sounding and for how long. An enabled source sits in a
 * shared list; Play and PlayOneShot add voices to it, and at the start of a frame the audio
 * subsystem calls advance on the listed sources, which moves the voices on and drops those that
 * have ended. A source's own clip, if sounding, is always the first voice, and the one-shots
 * follow. The free functions at the end look up their references with need() before they act.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Helpers.h"
#include "platform/core/Log.h"
#include "platform/core/Observe.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {

// The list is built on first use, so it does not depend on the order in which static objects of
// different files are initialised.
media::ComponentList<AudioSource, &AudioSource::listSlot_>& sources() {
    static media::ComponentList<AudioSource, &AudioSource::listSlot_> list;
    return list;
}

media::ComponentList<AudioListener, &AudioListener::listSlot_>& listeners() {
    static media::ComponentList<AudioListener, &AudioListener::listSlot_> list;
    return list;
}

// A voice that has come to within this of its end has ended: float frame times summed
// in double land a hair short of exact sums.
constexpr double kEndTolerance = 1e-9;

}  // namespace

AudioSource::AudioSource() = default;

// A copy has the same settings but sounds nothing until it is played.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      dopplerLevel(o.dopplerLevel),
      panStereo(o.panStereo),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      rolloffMode(o.rolloffMode),
      priority(o.priority) {}

// Covers a source destroyed while still listed; otherwise the list would keep a dangling pointer.
AudioSource::~AudioSource() {
    sources().remove(this);
}

void AudioSource::OnEnable() {
    sources().add(this);
    if (playOnAwake && clip) Play();
}

// Stopping also clears the pause, so a source enabled again does not start out paused.
void AudioSource::OnDisable() {
    Stop();
    sources().remove(this);
}

// `what` completes the sentence "cannot ..." in the warnings. The clip is tested first because the
// second message uses its name.
bool AudioSource::canPlay(const AudioClip* c, const char* what) const {
    if (!c) {
        Log::warning(media::where(this) + ": cannot " + what + ": no clip");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::warning(media::where(this) + ": cannot " + what + " '" + c->assetName +
                     "': the audio source is disabled");
        return false;
    }
    return true;
}

// Reports the loudness clamped to 0..1: volume 0.8 with scale 2 is reported as 1, while the voice
// itself keeps its scale of 2.
void AudioSource::started(const AudioClip& c, float volumeScale) const {
    observe::soundStarted()(gameObject()->path(), c.assetName,
                            Mathf::Clamp01(volume * volumeScale));
}

// Looking at the front is enough, because Play inserts there and one-shots are appended. The
// pointer holds only until voices_ next changes.
AudioVoice* AudioSource::mainVoice() {
    return !voices_.empty() && !voices_.front().oneShot ? &voices_.front() : nullptr;
}

void AudioSource::Play() {
    AudioClip* c = clip.get();
    if (!canPlay(c, "play")) return;
    // The pause belongs to the whole source, so this also lets paused one-shots go on.
    paused_ = false;
    // A main voice that already sounds is overwritten in place and restarts at 0. One-shots are
    // left alone, and there is never a second main voice.
    if (AudioVoice* v = mainVoice())
        *v = {c, 0, 1, false};
    else
        voices_.insert(voices_.begin(), {c, 0, 1, false});
    started(*c, 1);
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!canPlay(c, "play a one-shot")) return;
    // The pause is not lifted here: on a paused source the new voice waits at 0 until UnPause or
    // Play.
    voices_.push_back({c, 0, volumeScale, true});
    started(*c, volumeScale);
}

void AudioSource::PlayOneShotByName(std::string clipName) {
    std::string error;
    // The cast relies on the kind passed in: the loader behind AudioClip::assetKind() creates
    // AudioClip objects.
    auto* c = static_cast<AudioClip*>(Assets::load(AudioClip::assetKind(), clipName, error));
    if (!c) {
        Log::warning(media::where(this) + ": cannot play a one-shot: " + error);
        return;
    }
    PlayOneShot(c);
}

void AudioSource::Stop() {
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && !voices_.empty();
}

float AudioSource::time() const {
    return !voices_.empty() && !voices_.front().oneShot ? float(voices_.front().time) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    AudioVoice* v = mainVoice();
    AudioClip* c = v ? v->clip.get() : nullptr;
    // Does nothing when the source's own clip is not sounding. A seek to the very end makes a clip
    // that does not loop end at the next advance.
    if (c) v->time = std::clamp(double(seconds), 0.0, double(c->length()));
}

void AudioSource::advance(double dt) {
    if (paused_ || AudioListener::pause) return;
    // A negative pitch uses up the clip as fast as a positive one: at 2 or -2 a clip of 3 s lasts
    // 1.5 s. At 0 the time stands still.
    double rate = std::fabs(double(pitch));
    std::erase_if(voices_, [&](AudioVoice& v) {
        AudioClip* c = v.clip.get();
        // The clip no longer exists, so its voice is dropped.
        if (!c) return true;
        double length = c->length();
        v.time += dt * rate;
        if (v.time + kEndTolerance < length) return false;
        // Wrapping keeps the overshoot, so a loop does not drift: a clip of 2 s at 2.3 s goes on
        // from 0.3 s. An empty clip must not get here, since fmod by 0 gives NaN.
        if (!v.oneShot && loop && length > 0) {
            v.time = std::fmod(v.time, length);
            return false;
        }
        return true;
    });
    // Not reached while paused, so a paused temporary object stays alive.
    if (removeWhenDone_ && voices_.empty() && gameObject()) Destroy(gameObject());
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* c, const Vector3& position, float volume) {
    if (!c) {
        Log::warning("PlayClipAtPoint: no clip");
        return nullptr;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->setPosition(position);
    auto* s = go->AddComponent<AudioSource>();
    // Set only after AddComponent, so an OnEnable run inside that call finds no clip and
    // playOnAwake does not start the sound before the volume and blend are set.
    s->clip = c;
    s->volume = volume;
    s->spatialBlend = 1;
    s->removeWhenDone_ = true;
    s->Play();
    return s;
}

// ---- the listener ----

AudioListener::~AudioListener() {
    listeners().remove(this);
}

AudioListener* AudioListener::current() {
    for (AudioListener* l : listeners().items())
        if (l) return l;
    return nullptr;
}

void AudioListener::OnEnable() {
    listeners().add(this);
    // This listener has just been added, so current() is expected to find one. The one heard is
    // the first in the list, not the newest.
    if (listeners().size() > 1)
        Log::warning("There are " + std::to_string(listeners().size()) +
                     " audio listeners in the scene; only the one on '" +
                     current()->gameObject()->path() + "' is heard");
}

void AudioListener::OnDisable() {
    listeners().remove(this);
}

// ---- the frame loop ----

namespace {

class AudioSubsystem final : public Subsystem {
public:
    // These two are static and outlive the subsystem, so they are reset for each new one.
    AudioSubsystem() {
        AudioListener::volume = 1;
        AudioListener::pause = false;
    }
    const char* name() const override { return "audio"; }
    // Start of the frame: the time since the previous one has passed for every voice.
    void beginFrame() override {
        double dt = Time::unscaledDeltaTime;
        // With no time passed there is nothing to move, so voices and finished temporary objects
        // wait for the next frame that has a positive step.
        if (dt > 0) sources().forEach([dt](AudioSource* s) { s->advance(dt); });
    }
};
ENGINE_SUBSYSTEM(AudioSubsystem)

}  // namespace

// ---- helpers ----

void playOnce(const Ref<AudioSource>& source, const Ref<AudioClip>& clip, float volume) {
    // Both lookups run before the test, so a missing source does not hide a missing clip.
    AudioSource* s = need(source);
    AudioClip* c = need(clip);
    if (s && c) s->PlayOneShot(c, volume);
}

void setClipAndPlayOnce(const Ref<AudioSource>& source, const Ref<AudioClip>& clip, float volume) {
    AudioSource* s = need(source);
    AudioClip* c = need(clip);
    if (!s || !c) return;
    // Changes only the setting: a main voice already sounding holds its own clip and plays on
    // beside the one-shot.
    s->clip = c;
    s->PlayOneShot(c, volume);
}

void playClip(const Ref<AudioSource>& source, const Ref<AudioClip>& clip) {
    AudioSource* s = need(source);
    AudioClip* c = need(clip);
    if (!s || !c) return;
    s->clip = c;
    s->Play();
}

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = need(source)) s->Play();
}

void stop(const Ref<AudioSource>& source) {
    if (AudioSource* s = need(source)) s->Stop();
}

bool isPlaying(const Ref<AudioSource>& source) {
    AudioSource* s = need(source);
    return s && s->isPlaying();
}

float clipLength(const Ref<AudioClip>& clip) {
    AudioClip* c = need(clip);
    return c ? c->length() : 0.0f;
}

AudioSource* audioSourceOn(GameObject* object) {
    // A null object is passed over in silence, as there is no path to name in a warning.
    if (!object) return nullptr;
    if (auto* s = object->GetComponent<AudioSource>()) return s;
    Log::warning(object->path() + ": has no AudioSource component");
    return nullptr;
}

}  // namespace engine
