/*
 * Runs an animation state machine whose controller supplies the parameters, states and
 * transitions. Callers write parameters or force a state; step then advances normalised time,
 * starts or continues a transition, mixes the sampled clips into a pose and last sends the events
 * that were passed. ready() sets up params_ and current_ when the controller changes, and the
 * private helpers index both without checks, so it has to run before them. While inTransition_ is
 * set, next_ plays beside current_ and replaces it at the end. bindings_ caches clip slots for
 * mixer_, and the two are cleared together.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/Pose.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Log.h"

namespace engine {

using PType = AnimatorControllerParameterType;

Animator::Animator() : mixer_(std::make_unique<PoseMixer>()) {}

// A copy starts the machine afresh on its own tree, with the same controller and settings.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      runtimeAnimatorController(o.runtimeAnimatorController),
      speed(o.speed),
      applyRootMotion(o.applyRootMotion),
      mixer_(std::make_unique<PoseMixer>()) {}

Animator::~Animator() {
    // The list hands out plain pointers during the animation phase, so a destroyed animator must
    // not stay in it.
    animatorList().remove(this);
}

void Animator::OnEnable() {
    animatorList().add(this);
}

void Animator::OnDisable() {
    animatorList().remove(this);
}

// A trigger takes its starting value from defaultBool, as a bool does, because both live in the
// same field.
Animator::Param Animator::defaults(const AnimatorControllerParameter& p) {
    return {p.defaultFloat, p.defaultInt, p.defaultBool, 0};
}

// The controller, with the parameters and the current state set up for it (afresh when the
// controller changed), or null when there is none.
AnimatorController* Animator::ready() const {
    AnimatorController* c = runtimeAnimatorController.get();
    // A controller without states counts as none, since current_ would have no state to index.
    if (!c || c->states.empty()) return nullptr;
    // params_ runs parallel to the controller's parameters: index i means the same parameter in
    // both. Values already set survive here, and new entries are only appended.
    if (c->id() == controller_) {
        // Parameters added to the controller since keep their defaults.
        for (size_t i = params_.size(); i < c->parameters.size(); ++i)
            params_.push_back(defaults(c->parameters[i]));
        return c;
    }
    controller_ = c->id();
    params_.clear();
    for (const AnimatorControllerParameter& p : c->parameters) params_.push_back(defaults(p));
    // The getters are const yet may be the first to notice a new controller, so the reset has to
    // reach the members that are not mutable.
    auto* self = const_cast<Animator*>(this);
    current_ = {c->defaultState, 0};
    // A transition under way is dropped because next_ holds a state index of the previous
    // controller.
    self->inTransition_ = false;
    self->bindings_.clear();
    self->mixer_->clear();
    return c;
}

// ---------------------------------------------------------------- parameters

std::string Animator::paramName(Key key) const {
    if (!key.name.empty()) return "'" + std::string(key.name) + "'";
    AnimatorController* c = runtimeAnimatorController.get();
    int i = c ? c->findParameter(key.hash) : -1;
    return i >= 0 ? "'" + c->parameters[size_t(i)].name + "'"
                  : "with hash " + std::to_string(key.hash);
}

// Finds the parameter by hash and checks its type, warning and returning null on failure. The
// result points into params_, which ready() may grow or rebuild, so use it at once and do not keep
// it.
Animator::Param* Animator::param(Key key, PType type, const char* action) const {
    AnimatorController* c = ready();
    int i = c ? c->findParameter(key.hash) : -1;
    if (i < 0) {
        Log::warning(media::where(this) + ": cannot " + action + " parameter " + paramName(key) +
                     (c ? ": the controller has none of that name" : ": no controller is set"));
        return nullptr;
    }
    PType actual = c->parameters[size_t(i)].type;
    // Bool access also accepts a trigger, so GetBool can tell whether one is pending. The reverse
    // fails: SetTrigger on a plain bool warns.
    bool fits = actual == type || (type == PType::Bool && actual == PType::Trigger);
    if (!fits) {
        auto name = [](PType t) {
            for (auto& [v, n] : EnumNames<PType>::list())
                if (v == t) return n;
            return "?";
        };
        Log::warning(media::where(this) + ": cannot " + action + " parameter " + paramName(key) +
                     ": it is " + name(actual) + ", not " + name(type));
        return nullptr;
    }
    return &params_[size_t(i)];
}

void Animator::SetFloat(int id, float value) {
    if (Param* p = param({id, {}}, PType::Float, "set")) {
        p->f = value;
        // Clearing the velocity makes a later damped call start from rest instead of carrying on
        // an old movement.
        p->velocity = 0;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = param({StringToHash(name), name}, PType::Float, "set")) {
        p->f = value;
        p->velocity = 0;
    }
}
namespace {
// SmoothDamp updates both value and velocity by reference; the infinite limit leaves the speed of
// change uncapped.
void damp(float& value, float& velocity, float target, float dampTime, float dt) {
    value = Mathf::SmoothDamp(value, target, velocity, dampTime, Mathf::Infinity, dt);
}
}  // namespace
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    // Here the argument is the target: the stored value moves only part of the way, so the caller
    // repeats the call every frame.
    if (Param* p = param({id, {}}, PType::Float, "set"))
        damp(p->f, p->velocity, value, dampTime, deltaTime);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Param* p = param({StringToHash(name), name}, PType::Float, "set"))
        damp(p->f, p->velocity, value, dampTime, deltaTime);
}
float Animator::GetFloat(int id) const {
    Param* p = param({id, {}}, PType::Float, "read");
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    Param* p = param({StringToHash(name), name}, PType::Float, "read");
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (Param* p = param({id, {}}, PType::Int, "set")) p->i = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = param({StringToHash(name), name}, PType::Int, "set")) p->i = value;
}
int Animator::GetInteger(int id) const {
    Param* p = param({id, {}}, PType::Int, "read");
    return p ? p->i : 0;
}
int Animator::GetInteger(std::string_view name) const {
    Param* p = param({StringToHash(name), name}, PType::Int, "read");
    return p ? p->i : 0;
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = param({id, {}}, PType::Bool, "set")) p->b = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = param({StringToHash(name), name}, PType::Bool, "set")) p->b = value;
}
bool Animator::GetBool(int id) const {
    Param* p = param({id, {}}, PType::Bool, "read");
    return p && p->b;
}
bool Animator::GetBool(std::string_view name) const {
    Param* p = param({StringToHash(name), name}, PType::Bool, "read");
    return p && p->b;
}

void Animator::SetTrigger(int id) {
    // The flag stays up until step takes a transition that tests it, so setting it twice before
    // then counts once.
    if (Param* p = param({id, {}}, PType::Trigger, "set trigger")) p->b = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = param({StringToHash(name), name}, PType::Trigger, "set trigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = param({id, {}}, PType::Trigger, "reset trigger")) p->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = param({StringToHash(name), name}, PType::Trigger, "reset trigger")) p->b = false;
}

// Asks without a warning when the parameter is absent, and does not look at its type.
bool Animator::HasParameter(std::string_view name) const {
    AnimatorController* c = ready();
    return c && c->findParameter(StringToHash(name)) >= 0;
}

// ---------------------------------------------------------------- states

bool Animator::layerOk(int layer, const char* action) const {
    if (layer == 0 || layer == -1) return true;
    Log::warning(media::where(this) + ": cannot " + action + " layer " + std::to_string(layer) +
                 ": the controller has one layer (0)");
    return false;
}

int Animator::stateIndex(int hash, int layer, const char* action) const {
    // The layer is checked first, so a bad layer gives one warning and not a second one about the
    // state.
    if (!layerOk(layer, action)) return -1;
    AnimatorController* c = ready();
    int i = c ? c->findState(hash) : -1;
    if (i < 0)
        Log::warning(media::where(this) + ": cannot " + action + " state with hash " +
                     std::to_string(hash) +
                     (c ? ": the controller has no such state" : ": no controller is set"));
    return i;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int i = stateIndex(stateHash, layer, "play");
    if (i < 0) return;
    inTransition_ = false;
    // With kKeepTime a current state at 1.4 stays at 1.4, while a different state starts at 0. An
    // explicit time is applied in both cases.
    if (i != current_.state || normalizedTime != kKeepTime)
        current_ = {i, normalizedTime == kKeepTime ? 0.0f : normalizedTime};
}
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Checked here so that the warning can give the name; the hash overload knows only a number.
    // Without a controller this falls through, and that overload reports it.
    if (ready() && runtimeAnimatorController->findState(StringToHash(state)) < 0) {
        Log::warning(media::where(this) + ": cannot play state '" + std::string(state) +
                     "': the controller has no such state");
        return;
    }
    Play(StringToHash(state), layer, normalizedTime);
}

void Animator::CrossFade(int stateHash, float seconds, int layer, float offset) {
    int i = stateIndex(stateHash, layer, "cross-fade to");
    if (i < 0) return;
    float start = offset == kKeepTime ? 0.0f : offset;
    // Written as a negation so that NaN also becomes a plain jump. start is no longer kKeepTime
    // here, so Play sets the time even if the state is already current.
    if (!(seconds > 0)) {
        Play(stateHash, layer, start);
        return;
    }
    // A settled machine ignores a fade to its own state. During a transition the call goes ahead:
    // next_ is overwritten, and the former destination leaves the blend at once.
    if (i == current_.state && !inTransition_) return;
    startTransition(i, seconds, start);
}
void Animator::CrossFade(std::string_view state, float seconds, int layer, float offset) {
    if (ready() && runtimeAnimatorController->findState(StringToHash(state)) < 0) {
        Log::warning(media::where(this) + ": cannot cross-fade to state '" + std::string(state) +
                     "': the controller has no such state");
        return;
    }
    CrossFade(StringToHash(state), seconds, layer, offset);
}

bool Animator::HasState(int layer, int stateHash) const {
    AnimatorController* c = ready();
    return (layer == 0 || layer == -1) && c && c->findState(stateHash) >= 0;
}

bool Animator::IsInTransition(int layer) const {
    // ready() comes before inTransition_ because it clears that flag when the controller has
    // changed.
    return (layer == 0 || layer == -1) && ready() && inTransition_;
}

AnimatorStateInfo Animator::info(const Playing& p) const {
    // p may refer to current_ itself, which ready() can reset, so p is read only afterwards.
    AnimatorController* c = ready();
    if (!c || p.state < 0) return {};
    const AnimatorStateDef& s = c->states[size_t(p.state)];
    AnimatorStateInfo out;
    out.shortNameHash = s.shortNameHash;
    out.fullPathHash = s.fullPathHash;
    out.tagHash = s.tagHash;
    out.normalizedTime = p.normalizedTime;
    out.length = stateLength(s);
    out.speed = stateSpeed(s);
    AnimationClip* clip = s.motion.get();
    // A blend has no single wrap mode, so its first motion decides whether the state reports a
    // loop.
    if (!clip && !s.blend.empty()) clip = s.blend.front().clip.get();
    out.loop = clip && (clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong);
    return out;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layerOk(layer, "read") ? info(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return layerOk(layer, "read") && inTransition_ ? info(next_) : AnimatorStateInfo{};
}

// ---------------------------------------------------------------- running

namespace {

// Weight of each motion of a 1D blend at parameter value v: the two neighbours share it
// linearly; outside the thresholds the nearest end has it all.
template <class F>
void blendWeights(const std::vector<BlendMotion>& motions, float v, F&& each) {
    // The list must not be empty, as front() is read straight away. With thresholds 0, 2 and 6 and
    // v = 3, the second pair matches: t = (3 - 2) / (6 - 2) = 0.25, giving the motion at 2 a
    // weight of 0.75 and the one at 6 a weight of 0.25.
    size_t n = motions.size();
    if (v <= motions.front().threshold || n == 1) return each(size_t(0), 1.0f);
    if (v >= motions.back().threshold) return each(n - 1, 1.0f);
    for (size_t i = 0; i + 1 < n; ++i) {
        float a = motions[i].threshold, b = motions[i + 1].threshold;
        if (v < a || v > b) continue;
        // The test keeps neighbours with equal thresholds from dividing by zero.
        float t = b > a ? (v - a) / (b - a) : 1.0f;
        if (t < 1) each(i, 1 - t);
        if (t > 0) each(i + 1, t);
        return;
    }
}

float clipLen(const Ref<AnimationClip>& c) {
    AnimationClip* clip = c.get();
    return clip ? clip->length : 0.0f;
}

WrapMode clipWrap(const AnimationClip& c) {
    return c.wrapMode == WrapMode::Default ? WrapMode::Once : c.wrapMode;
}

}  // namespace

float Animator::stateLength(const AnimatorStateDef& s) const {
    if (s.blend.empty()) return clipLen(s.motion);
    // A blend's length is the weighted mean of its clips: 1 s at 0.75 and 2 s at 0.25 make 1.25 s.
    // It therefore changes as the blend parameter moves.
    float len = 0;
    blendWeights(s.blend, params_[size_t(s.blendParameter)].f,
                 [&](size_t i, float w) { len += w * clipLen(s.blend[i].clip); });
    return len;
}

float Animator::stateSpeed(const AnimatorStateDef& s) const {
    float mult = s.speedParameter >= 0 ? params_[size_t(s.speedParameter)].f : 1.0f;
    return s.speed * mult;
}

void Animator::advance(Playing& p, float dt) {
    const AnimatorStateDef& s = runtimeAnimatorController->states[size_t(p.state)];
    float len = stateLength(s);
    // Normalised time counts loops: 0.5 s at speed 1 in a 2 s state adds 0.25. A state of zero
    // length stands still, which also avoids the division, and so never passes an exit time.
    if (len > 0) p.normalizedTime += dt * stateSpeed(s) / len;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold; a transition without any passes here and depends on its exit time
    // alone.
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[size_t(c.parameter)];
        PType type = runtimeAnimatorController->parameters[size_t(c.parameter)].type;
        float v = type == PType::Int ? float(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float, so it is rounded to the nearest integer before the
                // exact comparison.
                ok = p.i == int(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p.i != int(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

namespace {
// The exit time was passed while the source moved from prev to cur (normalised times, the
// stretch [prev, cur)). Below 1 it comes round on every loop.
bool exitMet(const AnimatorTransition& t, float prev, float cur) {
    if (!t.hasExitTime) return true;
    // With exit time 0.75, moving from 1.7 to 1.8 gives ceil(0.95) = 1 < 1.05, so it is met; from
    // 1.8 to 1.9 gives ceil(1.05) = 2, not below 1.15, so it is not.
    if (t.exitTime < 1) return std::ceil(prev - t.exitTime) < cur - t.exitTime;
    // From 1 upwards the moment comes once: 2.5 is met only in the step that crosses it, and
    // conditions that turn true later miss it.
    return prev <= t.exitTime && t.exitTime < cur;
}
}  // namespace

const AnimatorTransition* Animator::pickTransition(float prevTime) const {
    const AnimatorController& c = *runtimeAnimatorController;
    auto fits = [&](const AnimatorTransition& t) {
        return conditionsHold(t) && exitMet(t, prevTime, current_.normalizedTime);
    };
    // Without canTransitionToSelf, a condition that stays true does not restart the state it has
    // already led to.
    for (const AnimatorTransition& t : c.transitions)
        if (t.from < 0 && (t.canTransitionToSelf || t.to != current_.state) && fits(t)) return &t;
    for (const AnimatorTransition& t : c.transitions)
        if (t.from == current_.state && fits(t)) return &t;
    return nullptr;
}

void Animator::startTransition(int to, float seconds, float offset) {
    next_ = {to, offset};
    transitionTime_ = 0;
    transitionDuration_ = seconds;
    inTransition_ = true;
    // With no duration the destination becomes current at once, so step samples it at full weight
    // in the same frame.
    if (!(seconds > 0)) finishTransition();
}

void Animator::finishTransition() {
    current_ = next_;
    inTransition_ = false;
}

// Binds a clip on first use and reuses the slots for every state that plays it. The returned
// reference points into bindings_, which a later call may reallocate, so it is for immediate use.
const std::vector<int>& Animator::slotsFor(AnimationClip& clip) {
    for (Binding& b : bindings_)
        if (b.clip == clip.id()) return b.slots;
    bindings_.push_back({clip.id(), {}});
    bindClip(clip, gameObject(), this, *mixer_, bindings_.back().slots);
    return bindings_.back().slots;
}

void Animator::samplePlaying(const Playing& p, float weight) {
    if (!(weight > 0)) return;
    const AnimatorStateDef& s = runtimeAnimatorController->states[size_t(p.state)];
    auto sampleAt = [&](AnimationClip* clip, float w) {
        if (!clip || !(w > 0)) return;
        // Blended clips share normalised time: at 0.5 a 1 s clip is sampled at 0.5 s and a 2 s
        // clip at 1 s, which keeps their cycles aligned.
        float t = wrapTime(p.normalizedTime * clip->length, clip->length, clipWrap(*clip));
        sampleClip(*clip, slotsFor(*clip), t, w, *mixer_);
    };
    if (s.blend.empty()) return sampleAt(s.motion.get(), weight);
    // The shares multiply: a motion with 0.25 of the blend in a state weighted 0.5 contributes
    // 0.125.
    blendWeights(s.blend, params_[size_t(s.blendParameter)].f,
                 [&](size_t i, float w) { sampleAt(s.blend[i].clip.get(), w * weight); });
}

void Animator::collectEvents(const Playing& p, float prevTime) {
    const AnimatorStateDef& s = runtimeAnimatorController->states[size_t(p.state)];
    AnimationClip* clip = s.motion.get();
    // Nothing is collected when time stood still, so a paused state does not send the same event
    // again.
    if (!clip || prevTime == p.normalizedTime) return;
    eventsCrossed(*clip, double(prevTime) * clip->length, double(p.normalizedTime) * clip->length,
                  clipWrap(*clip), prevTime == 0, eventScratch());
}

void Animator::step(float dt) {
    AnimatorController* c = ready();
    if (!c || !gameObject()) return;
    // The cached slots belong to the mixer's present contents, so they are discarded with them and
    // rebuilt by slotsFor during sampling.
    if (mixer_->stale()) {
        mixer_->clear();
        bindings_.clear();
    }
    // The scaled time also drives the transition clock: at speed 2 a 0.5 s fade takes 0.25 s of
    // game time.
    dt *= speed;
    auto& fired = eventScratch();
    // The scratch list may already hold entries of an outer call, so this step handles only those
    // from firstEvent on.
    size_t firstEvent = fired.size();
    // advance overwrites current_, but the event and exit-time tests need both ends of the
    // stretch.
    Playing before = current_;
    advance(current_, dt);
    collectEvents(current_, before.normalizedTime);
    if (inTransition_) {
        float prevNext = next_.normalizedTime;
        advance(next_, dt);
        collectEvents(next_, prevNext);
        transitionTime_ += dt;
        // next_ has been advancing all along, so the destination carries on from its present time
        // and does not restart.
        if (transitionTime_ >= transitionDuration_) finishTransition();
    } else if (const AnimatorTransition* t = pickTransition(before.normalizedTime)) {
        // Only the triggers tested by the chosen transition are used up; others stay pending.
        for (const AnimatorCondition& cond : t->conditions)
            if (c->parameters[size_t(cond.parameter)].type == PType::Trigger)
                params_[size_t(cond.parameter)].b = false;
        // Worked out before startTransition, which may replace current_. A relative duration of
        // 0.25 from a 2 s state gives 0.5 s.
        float seconds = t->hasFixedDuration
                            ? t->duration
                            : t->duration * stateLength(c->states[size_t(current_.state)]);
        startTransition(t->to, seconds, t->offset);
    }
    mixer_->begin();
    // Weight of the destination: 0.1 s into a 0.25 s fade gives 0.4, leaving 0.6 for the source.
    // In the step that starts a fade it is 0, so the pose is still all source.
    float w =
        inTransition_ && transitionDuration_ > 0 ? transitionTime_ / transitionDuration_ : 0.0f;
    samplePlaying(current_, 1 - w);
    if (inTransition_) samplePlaying(next_, w);
    // Events go out after the pose is applied, and a handler may destroy this animator. The id is
    // copied to a local so the loop can check for that before touching any member.
    ObjectId self = id();
    mixer_->apply();
    for (size_t i = firstEvent; i < fired.size() && Object::resolve(self); ++i) {
        // Copied because a handler that steps another animator can grow the list and move its
        // storage.
        FiredEvent e = fired[i];
        fireEvent(gameObject(), e.clip->events[e.index], *e.clip, this);
    }
    // Removes just this step's entries, and uses only locals because the animator may be gone by
    // now.
    fired.resize(firstEvent);
}

}  // namespace engine
