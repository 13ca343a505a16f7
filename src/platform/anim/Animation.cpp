/*
 * Plays named clips by keeping one state per name and blending the enabled ones into a pose. Calls
 * such as Play, Blend and Stop only set a state's flags, time and weights; step() then advances
 * each enabled state, adds its weighted sample to the mixer, applies the mix and fires the events
 * passed. States are built from the clip fields on first use and bound to mixer slots on first
 * sampling, so replacing a clip or clearing the mixer must reset bound_.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/Pose.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Helpers.h"
#include "platform/core/Log.h"

namespace engine {

Animation::Animation() : mixer_(std::make_unique<PoseMixer>()) {}

// A copy holds the same clips in the same states but binds them afresh on its own tree.
Animation::Animation(const Animation& o)
    : Behaviour(o),
      clip(o.clip),
      animations(o.animations),
      playAutomatically(o.playAutomatically),
      wrapMode(o.wrapMode),
      mixer_(std::make_unique<PoseMixer>()),
      statesBuilt_(o.statesBuilt_) {
    // Slots index the source's mixer, so they are cleared and rebound on this copy's own; time,
    // weight and enabled carry over.
    for (auto& s : o.states_) {
        auto copy = std::make_unique<AnimationState>(*s);
        copy->slots_.clear();
        copy->bound_ = false;
        states_.push_back(std::move(copy));
    }
}

Animation::~Animation() {
    animationList().remove(this);
}

void Animation::Awake() {
    ensureStates();
}

void Animation::OnEnable() {
    // OnDisable leaves the states as they are, so a re-enabled component goes on from the times it
    // had.
    animationList().add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    animationList().remove(this);
}

// ---- states ----

void Animation::ensureStates() {
    // Runs once. Clips put into `animations` afterwards get no state here; AddClip or Play() must
    // add them. With two clips of one name, the first wins.
    if (statesBuilt_) return;
    statesBuilt_ = true;
    for (auto& ref : animations)
        if (AnimationClip* c = ref.get(); c && !find(c->name)) addState(c, c->name);
    if (AnimationClip* c = clip.get(); c && !find(c->name)) addState(c, c->name);
}

AnimationState* Animation::find(std::string_view name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

AnimationState* Animation::findWarn(std::string_view name, const char* action) {
    ensureStates();
    if (AnimationState* s = find(name)) return s;
    Log::warning(media::where(this) + ": cannot " + action + " '" + std::string(name) +
                 "': no such animation state");
    return nullptr;
}

AnimationState& Animation::addState(AnimationClip* c, std::string_view name) {
    // A held name keeps its time, weight, speed and wrap mode and changes only the clip; clearing
    // bound_ makes the next step fill its slots for the new curves.
    if (AnimationState* s = find(name)) {
        s->clip_ = c;
        s->bound_ = false;
        return *s;
    }
    auto s = std::make_unique<AnimationState>();
    s->name_ = std::string(name);
    s->clip_ = c;
    s->wrapMode = c->wrapMode;
    states_.push_back(std::move(s));
    return *states_.back();
}

void Animation::AddClip(AnimationClip* c, std::string_view newName) {
    if (!c) {
        Log::warning(media::where(this) + ": AddClip was given no clip");
        return;
    }
    ensureStates();
    addState(c, newName.empty() ? std::string_view(c->name) : newName);
}

void Animation::RemoveClip(std::string_view name) {
    ensureStates();
    // Destroys the state, so pointers from GetState to it become invalid. The `animations` list
    // keeps the clip, but no state is rebuilt from it.
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name; });
}

AnimationClip* Animation::GetClip(std::string_view name) {
    ensureStates();
    AnimationState* s = find(name);
    return s ? s->clip() : nullptr;
}

int Animation::GetClipCount() const {
    return int(states_.size());
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::states() {
    ensureStates();
    return states_;
}

bool Animation::HasState(std::string_view name) const {
    const_cast<Animation*>(this)->ensureStates();
    return find(name) != nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    ensureStates();
    return find(name);
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = findWarn(name, "use")) return *s;
    // One scratch state serves every missing name, so each failed lookup resets what an earlier
    // one returned.
    scratch_ = AnimationState();
    scratch_.name_ = std::string(name);
    return scratch_;
}

// ---- playing ----

namespace {
void stopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
}
}  // namespace

bool Animation::Play() {
    AnimationClip* c = clip.get();
    if (!c) {
        Log::warning(media::where(this) + ": Play() needs a default clip");
        return false;
    }
    ensureStates();
    AnimationState* s = find(c->name);
    // The name may be held by a different clip, for example after playClip changed `clip`; the
    // state is then pointed at the new one.
    if (!s || s->clip() != c) addState(c, c->name);
    return Play(c->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = findWarn(name, "play");
    if (!target) return false;
    // The target is not rewound: playing a state that already runs continues from its current
    // time, and a stopped one starts at 0 because Stop reset it.
    for (auto& s : states_)
        if (s.get() != target && s->enabled) Stop(s->name_);
    target->enabled = true;
    target->weight = 1;
    target->fadeSpeed_ = 0;
    target->stopAtZero_ = false;
    return true;
}

void Animation::Stop() {
    ensureStates();
    for (auto& s : states_) Stop(s->name_);
}

void Animation::Stop(std::string_view name) {
    AnimationState* s = findWarn(name, "stop");
    if (!s) return;
    stopState(*s);
    s->fadeSpeed_ = 0;
    s->stopAtZero_ = false;
    s->fromStart_ = true;
}

void Animation::Rewind() {
    ensureStates();
    for (auto& s : states_) Rewind(s->name_);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = findWarn(name, "rewind")) {
        s->time = 0;
        s->fromStart_ = true;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = find(name);
    return s && s->enabled;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN also takes the instant path and never reaches the
    // division.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    AnimationState* target = findWarn(name, "cross-fade to");
    if (!target) return;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        // The speed is for a full change of weight: with fadeLength 0.5 it is 2 per second, so a
        // state at weight 0.5 is out after 0.25 s.
        s->fadeTarget_ = 0;
        s->fadeSpeed_ = 1 / fadeLength;
        s->stopAtZero_ = true;
    }
    Blend(name, 1, fadeLength);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = findWarn(name, "blend");
    if (!s) return;
    // Only a stopped state starts from weight 0. One still fading out keeps its weight and turns
    // back without a jump.
    if (!s->enabled) {
        s->enabled = true;
        s->weight = 0;
    }
    // Cancels a pending cross-fade out. A state blended to 0 this way therefore keeps playing
    // unheard by the pose, rather than stopping.
    s->stopAtZero_ = false;
    s->fadeTarget_ = Mathf::Clamp01(targetWeight);
    s->fadeSpeed_ = fadeLength > 0 ? 1 / fadeLength : 0;
    if (s->fadeSpeed_ == 0) s->weight = s->fadeTarget_;
}

// ---- advancing and sampling ----

WrapMode Animation::effectiveWrap(const AnimationState& s) const {
    // The state's own mode wins, then the component's, then Once.
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

void Animation::bind(AnimationState& s) {
    // Set before binding and whatever its result, so binding is not tried again each frame.
    s.bound_ = true;
    if (AnimationClip* c = s.clip(); c && gameObject())
        bindClip(*c, gameObject(), this, *mixer_, s.slots_);
}

void Animation::advance(AnimationState& s, float dt, bool& stopAfter) {
    float len = s.length();
    // Stopping is only reported through stopAfter, so the caller can still sample the final pose.
    // With Once, length 2, time 1.9 and a step of 0.2, time becomes 2.1, the end is sampled, and
    // then the state rewinds.
    WrapMode mode = effectiveWrap(s);
    double prev = s.time;
    s.time += dt * s.speed;
    if (s.fadeSpeed_ > 0) {
        s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget_, s.fadeSpeed_ * dt);
        if (s.weight == s.fadeTarget_) {
            s.fadeSpeed_ = 0;
            stopAfter |= s.stopAtZero_ && s.weight == 0;
        }
    }
    // Only a moving state runs out: a door held at its end with speed 0 stays put.
    if (mode == WrapMode::Once && s.speed != 0)
        stopAfter |= s.speed > 0 ? s.time >= len : s.time <= 0;
    // A state that did not move passes no events and keeps fromStart_ for its first real move. The
    // times handed over are unwrapped, so a loop may cross the end.
    if (prev != s.time) {
        eventsCrossed(*s.clip(), prev, s.time, mode, s.fromStart_, eventScratch());
        s.fromStart_ = false;
    }
}

void Animation::accumulate(AnimationState& s) {
    if (!(s.weight > 0)) return;
    float t = wrapTime(s.time, s.length(), effectiveWrap(s));
    sampleClip(*s.clip(), s.slots_, t, s.weight, *mixer_);
}

void Animation::step(float dt) {
    ensureStates();
    // Once the last state has stopped, nothing more is written and the object keeps its last pose.
    if (!isPlaying() || !gameObject()) return;
    // Clearing the mixer invalidates the slots of all states, including stopped ones, so each must
    // bind again before it is sampled.
    if (mixer_->stale()) {
        mixer_->clear();
        for (auto& s : states_) s->bound_ = false;
    }
    auto& fired = eventScratch();
    // The scratch buffer may already hold entries of a step in progress further up the call chain;
    // this call fires and removes only those from firstEvent on.
    size_t firstEvent = fired.size();
    mixer_->begin();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled || !s.clip()) continue;
        if (!s.bound_) bind(s);
        bool stop = false;
        advance(s, dt, stop);
        accumulate(s);
        if (stop) Stop(s.name_);
    }
    // Taken before any event runs: an operation may destroy this component, and resolving the id
    // ends the loop before a member is touched.
    ObjectId self = id();
    mixer_->apply();
    // Events last: their operations may stop, replay or remove states.
    for (size_t i = firstEvent; i < fired.size() && Object::resolve(self); ++i) {
        // Copied, because a nested step may grow the buffer and move its entries.
        FiredEvent e = fired[i];
        fireEvent(gameObject(), e.clip->events[e.index], *e.clip, this);
    }
    fired.resize(firstEvent);
}

void Animation::Sample() {
    ensureStates();
    if (!gameObject()) return;
    // Poses without advancing: times stay put and no event fires, so it can follow a direct change
    // of a state's time.
    mixer_->begin();
    for (auto& s : states_) {
        if (!s->enabled || !s->clip()) continue;
        if (!s->bound_) bind(*s);
        accumulate(*s);
    }
    mixer_->apply();
}

void Animation::PlayByName(std::string name) {
    if (name.empty())
        Play();
    else
        Play(name);
}

// ---- helpers ----

bool play(const Ref<Animation>& animation) {
    Animation* a = need(animation);
    return a && a->Play();
}

bool play(const Ref<Animation>& animation, std::string_view state) {
    Animation* a = need(animation);
    return a && a->Play(state);
}

bool playClip(const Ref<Animation>& animation, const Ref<AnimationClip>& clip) {
    // Both references are checked before returning, so each unset one gets its warning. The clip
    // stays the component's default afterwards.
    Animation* a = need(animation);
    AnimationClip* c = need(clip);
    if (!a || !c) return false;
    a->clip = c;
    return a->Play();
}

bool playClip(const Ref<GameObject>& root, const Ref<AnimationClip>& clip) {
    GameObject* go = need(root);
    AnimationClip* c = need(clip);
    Animation* a = go && c ? animationOn(go) : nullptr;
    if (!a) return false;
    a->clip = c;
    return a->Play();
}

float clipLength(const Ref<AnimationClip>& clip) {
    AnimationClip* c = need(clip);
    return c ? c->length : 0.0f;
}

Animation* animationOn(GameObject* object) {
    if (!object) return nullptr;
    if (auto* a = object->GetComponent<Animation>()) return a;
    Log::warning(object->path() + ": has no Animation component");
    return nullptr;
}

}  // namespace engine
