#pragma once
// Clip players: keyframed clips (content/animations/NAME.json) played by name on an object
// and its descendants, with speed (negative plays backwards), time, weights, cross-fades, wrap
// modes and events that call operations on the object.
//
//   anim->clip = DoorOpen;                    // the default clip; added as a state if missing
//   anim->Play();
//   (*anim)["Door_open"].setNormalizedTime(0.5f);
//   (*anim)["Door_open"].speed = 0;           // the door stands half open
//
// States advance in the animation phase of the frame by scaled frame time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Curve.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/OpArg.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class PoseMixer;  // private to the module

// What happens when a state runs past either end of its clip.
//   Default: the clip's own mode (or the component's); Once when neither says.
//   Once: the state samples the end, stops and rewinds (not playing, time 0).
//   Loop: starts again from the other end.  PingPong: turns round at each end.
//   ClampForever: holds the end pose and keeps playing (time grows on).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// One animated value of a clip: a property of the animated object or of a descendant.
struct CurveBinding {
    enum class Kind : unsigned char {
        LocalPosition,  // "localPosition.x|y|z"
        LocalEuler,     // "localEulerAngles.x|y|z", degrees
        LocalRotation,  // "localRotation.x|y|z|w"
        LocalScale,     // "localScale.x|y|z"
        Active,         // "active": the object's own active flag (> 0.5 = on)
        Enabled,        // component "enabled" of a behaviour (> 0.5 = on)
        Field,          // a registered number, flag, colour or vector field of a component
    };
    std::string path;       // descendant path "a/b" from the animated object; empty = itself
    std::string component;  // registered type name for Enabled and Field
    std::string property;   // as written: "localPosition.x", "intensity", "color.r"
    Kind kind = Kind::LocalPosition;
    int axis = 0;  // x y z w / r g b a
};

struct ClipCurve {
    CurveBinding binding;
    AnimationCurve curve;
};

// At `time` [s] into the clip the operation `functionName` is called on every component of the
// animated object that has it, with `arg` if given.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    OpArg arg;
};

class AnimationClip : public Asset {
public:
    std::string name;  // the state name; the file name (without folders) unless the file says
    float length = 0;  // [s]
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Adds a curve on `property` of the object at `path` (of `component`'s field when given:
    // a registered type name, "GameObject" for "active"). False with `error` set when the
    // property is not one a clip can drive. The length grows to cover the curve.
    bool SetCurve(std::string_view path, std::string_view component, std::string_view property,
                  AnimationCurve curve, std::string* error = nullptr);
    void AddEvent(AnimationEvent e);  // keeps the events sorted; the length covers it

    // content/animations/NAME.json:
    //   {"name"?: STATE, "length"?: S, "wrapMode"?: "Once|Loop|PingPong|ClampForever|Default",
    //    "curves": [{"path"?: "a/b", "component"?: TYPE, "property": P,
    //                "keys": [[t, v], ...] | [[t, v, inTangent, outTangent], ...],
    //                "step"?: true}],
    //    "events": [{"time": S, "function": NAME, "arg"?: VALUE}]}
    // Keys of two numbers join by straight lines; "active", "enabled" and flag fields step.
    static const AssetKind& assetKind();
    // The same from a parsed document; `file` names it in the error.
    static std::unique_ptr<AnimationClip> fromJson(const Value& doc, const std::string& name,
                                                   const std::string& file, std::string& error);
};

// One clip on one Animation component.
class AnimationState {
public:
    float speed = 1;       // playback rate; negative plays backwards, 0 holds the pose
    float time = 0;        // [s] since the clip start; past the length for Loop and ClampForever
    bool enabled = false;  // playing
    float weight = 0;      // blend weight [0..1]
    WrapMode wrapMode = WrapMode::Default;

    const std::string& name() const { return name_; }
    AnimationClip* clip() const { return clip_.get(); }
    float length() const;
    float normalizedTime() const;  // time / length (0 for an empty clip)
    void setNormalizedTime(float t);

private:
    friend class Animation;
    std::string name_;
    Ref<AnimationClip> clip_;
    float fadeTarget_ = 1;
    float fadeSpeed_ = 0;      // weight per second while fading; 0 = not fading
    bool stopAtZero_ = false;  // a cross-fade out: stop once the weight is 0
    bool fromStart_ = true;    // an event at the clip's start fires on the next advance
    std::vector<int> slots_;   // mixer slot of each curve, -1 unbound
    bool bound_ = false;
};

class Animation : public Behaviour {
public:
    Ref<AnimationClip> clip;                     // the default clip
    std::vector<Ref<AnimationClip>> animations;  // the clips this component holds
    bool playAutomatically = true;               // play `clip` whenever the component enables
    WrapMode wrapMode = WrapMode::Default;       // for clips whose own mode is Default

    Animation();
    Animation(const Animation& other);
    ~Animation() override;

    // The default clip (added as a state when it is not held yet). False when none is set.
    bool Play();
    // The named state, stopping the others. Not held: a warning naming the object, and false.
    bool Play(std::string_view state);
    void Stop();  // every state stops and rewinds
    void Stop(std::string_view state);
    void Rewind();
    void Rewind(std::string_view state);
    bool isPlaying() const;                        // any state
    bool IsPlaying(std::string_view state) const;  // that state (false when not held)
    // Fades the named state in over fadeLength [s] and the others out (they stop at weight 0).
    void CrossFade(std::string_view state, float fadeLength = 0.3f);
    // Fades the named state towards targetWeight, leaving the others alone.
    void Blend(std::string_view state, float targetWeight = 1, float fadeLength = 0.3f);
    // Applies the pose of every playing state at its current time now.
    void Sample();

    bool HasState(std::string_view state) const;
    AnimationState* GetState(std::string_view state);  // null when not held
    // The named state; when not held, a warning and a detached state whose changes go nowhere.
    AnimationState& operator[](std::string_view state);
    AnimationState& state(std::string_view name) { return (*this)[name]; }
    // Adds a state for the clip, under newName or the clip's name; replaces a same-named one.
    void AddClip(AnimationClip* clip, std::string_view newName = {});
    void RemoveClip(std::string_view state);
    AnimationClip* GetClip(std::string_view state);
    int GetClipCount() const;
    const std::vector<std::unique_ptr<AnimationState>>& states();

    // Advances the playing states by dt [s] of game time and applies the pose (the animation
    // phase calls this; tests may too).
    void step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Level data: Play and CrossFade take a state name (empty = the default clip).
    void PlayByName(std::string state);
    void StopAll() { Stop(); }
    void RewindAll() { Rewind(); }
    void CrossFadeByName(std::string state) { CrossFade(state); }

    ENGINE_REFLECT(Animation, FIELDS(clip, animations, playAutomatically, wrapMode),
                   OP_AS(PlayByName, "Play"), OP_AS(StopAll, "Stop"), OP_AS(RewindAll, "Rewind"),
                   OP_AS(CrossFadeByName, "CrossFade"), OPS(Sample))

private:
    void ensureStates();
    AnimationState* find(std::string_view state) const;
    AnimationState* findWarn(std::string_view state, const char* action);
    AnimationState& addState(AnimationClip* clip, std::string_view name);
    void advance(AnimationState& s, float dt, bool& stopAfter);
    void accumulate(AnimationState& s);
    void bind(AnimationState& s);
    WrapMode effectiveWrap(const AnimationState& s) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::unique_ptr<PoseMixer> mixer_;
    AnimationState scratch_;  // what operator[] hands out for a name that is not held
    bool statesBuilt_ = false;

public:
    int listSlot_ = -1;  // place in the animation phase's list
};

// ---- null-safe steps for game code (Helpers.h rules: unset references warn once) ----

// Plays the default clip / the named state. False when unset or not held.
bool play(const Ref<Animation>& animation);
bool play(const Ref<Animation>& animation, std::string_view state);
// "Play a clip on a root": sets the clip of the root's Animation component and plays it.
bool playClip(const Ref<GameObject>& root, const Ref<AnimationClip>& clip);
bool playClip(const Ref<Animation>& animation, const Ref<AnimationClip>& clip);
// The clip's length in seconds; 0 when unset.
float clipLength(const Ref<AnimationClip>& clip);
// The Animation component on the object, or null after a warning naming the object.
Animation* animationOn(GameObject* object);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::WrapMode, Default, Once, Loop, PingPong, ClampForever)
