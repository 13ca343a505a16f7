#pragma once
// Animation state machines. A controller (content/animators/NAME.json) holds parameters,
// states (a clip, or a blend of clips by a float parameter) and transitions with conditions;
// an Animator runs one on its object and its descendants.
//
//   static const int SpeedHash = Animator::StringToHash("Speed");
//   animator->SetFloat(SpeedHash, speed, 0.2f, Time::deltaTime);   // damped
//   if (animator->GetCurrentAnimatorStateInfo(0).IsTag("Idle")) ...
//
// One layer (index 0, or -1 for "any"). Each animation phase the machine advances by scaled
// frame time × speed, then takes the first transition whose conditions hold (transitions from
// any state first, then those of the current state, in file order), then samples its clips.
// A transition in progress cannot be interrupted except by Play or CrossFade. The events of a
// single-clip state are sent to the object as its clip passes them; blend states send none.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animation.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot: a bool is true / false, a trigger is set (If only). Greater, Less: a float or
// int against the threshold. Equals, NotEqual: an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = from any state
    int to = 0;
    float duration = 0.25f;  // [s] with a fixed duration, else a share of the source's length
    bool hasFixedDuration = true;
    bool hasExitTime = false;
    float exitTime = 0.75f;  // normalised time of the source; below 1 it is met on every loop
    float offset = 0;        // normalised time the destination starts at
    bool canTransitionToSelf = true;  // transitions from any state only
    std::vector<AnimatorCondition> conditions;
};

struct BlendMotion {
    Ref<AnimationClip> clip;
    float threshold = 0;
};

struct AnimatorStateDef {
    std::string name;
    std::string tag;
    int shortNameHash = 0;
    int fullPathHash = 0;  // of "Layer.Name"
    int tagHash = 0;
    float speed = 1;
    int speedParameter = -1;         // a float parameter that multiplies the speed, or -1
    Ref<AnimationClip> motion;       // a single clip (may be empty: the state animates nothing)
    int blendParameter = -1;         // with `blend`: the float parameter that picks the mix
    std::vector<BlendMotion> blend;  // sorted by threshold; all share one normalised time
};

class AnimatorController : public Asset {
public:
    std::string layerName = "Base Layer";
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorStateDef> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    int findState(int hash) const;  // by short-name or full-path hash; -1 when absent
    int findParameter(int nameHash) const;

    // Building in code.
    int AddParameter(std::string name, AnimatorControllerParameterType type);
    int AddState(std::string name, AnimationClip* motion = nullptr, std::string tag = {});
    AnimatorTransition& AddTransition(int from, int to);

    // content/animators/NAME.json:
    //   {"layer"?: NAME, "parameters": [{"name", "type": "Float|Int|Bool|Trigger", "default"?}],
    //    "defaultState"?: NAME (the first state otherwise),
    //    "states": [{"name", "tag"?, "speed"?, "speedParameter"?, "motion"?: CLIP,
    //                "blend"?: {"parameter": P, "motions": [{"motion": CLIP, "threshold": T}]}}],
    //    "transitions": [{"from"?: STATE (none or "Any State": any), "to": STATE,
    //                     "duration"?, "fixedDuration"?, "exitTime"?, "offset"?,
    //                     "canTransitionToSelf"?,
    //                     "conditions"?: [{"parameter", "mode", "threshold"?}]}]}
    static const AssetKind& assetKind();
    static std::unique_ptr<AnimatorController> fromJson(const Value& doc, const std::string& file,
                                                        std::string& error);
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  // whole loops done plus the share of the current one
    float length = 0;          // [s]
    float speed = 0;
    bool loop = false;
    bool IsName(std::string_view name) const;  // the short name or "Layer.Name"
    bool IsTag(std::string_view tag) const;
};

class Animator : public Behaviour {
public:
    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1;               // multiplies every state's speed
    bool applyRootMotion = false;  // kept for level data; clips move transforms directly

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    // The hash parameters and states are known by (CRC-32 of the name's bytes).
    static int StringToHash(std::string_view name);

    // Unknown parameters and parameters of another type: a warning naming the object and the
    // parameter, and nothing changes (getters return 0 / false).
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Damped: value' = Mathf::SmoothDamp(value, target, velocity, dampTime, Infinity,
    // deltaTime), the velocity kept per parameter. A deltaTime of 0 changes nothing.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it is taken (or it is reset).
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;

    // Jumps to the state. normalizedTime -Infinity: from the start, or on from where it is
    // when the state is already the current one. Unknown state: a warning, nothing changes.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends to the state over `seconds` of its time (a fixed-duration transition).
    void CrossFade(std::string_view state, float seconds, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateHash, float seconds, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds) { CrossFade(state, seconds); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty outside transitions
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Advances by dt [s] of game time and applies the pose (the animation phase calls this).
    void step(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // Level data: operations with one state or parameter name.
    void PlayByName(std::string state) { Play(state); }
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void ResetTriggerByName(std::string name) { ResetTrigger(name); }

    ENGINE_REFLECT(Animator, FIELDS(runtimeAnimatorController, speed, applyRootMotion),
                   OP_AS(PlayByName, "Play"), OP_AS(SetTriggerByName, "SetTrigger"),
                   OP_AS(ResetTriggerByName, "ResetTrigger"))

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // of the damped setter
    };
    struct Playing {
        int state = -1;
        float normalizedTime = 0;
    };
    struct Binding {
        ObjectId clip;
        std::vector<int> slots;
    };

    // A parameter as the caller named it: by hash, and by name when it gave one.
    struct Key {
        int hash;
        std::string_view name;
    };
    AnimatorController* ready() const;
    static Param defaults(const AnimatorControllerParameter& p);
    Param* param(Key key, AnimatorControllerParameterType type, const char* action) const;
    std::string paramName(Key key) const;
    int stateIndex(int hash, int layer, const char* action) const;
    bool layerOk(int layer, const char* action) const;
    float stateLength(const AnimatorStateDef& s) const;
    float stateSpeed(const AnimatorStateDef& s) const;
    void advance(Playing& p, float dt);
    bool conditionsHold(const AnimatorTransition& t) const;
    const AnimatorTransition* pickTransition(float prevTime) const;
    void startTransition(int to, float seconds, float offset);
    void finishTransition();
    void samplePlaying(const Playing& p, float weight);
    const std::vector<int>& slotsFor(AnimationClip& clip);
    void collectEvents(const Playing& p, float prevTime);
    AnimatorStateInfo info(const Playing& p) const;

    mutable std::vector<Param> params_;
    mutable ObjectId controller_;  // the one params_ and current_ belong to
    mutable Playing current_;
    Playing next_;
    bool inTransition_ = false;
    float transitionTime_ = 0;      // [s] done
    float transitionDuration_ = 0;  // [s]
    std::unique_ptr<PoseMixer> mixer_;
    std::vector<Binding> bindings_;

public:
    int listSlot_ = -1;  // place in the animation phase's list
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorControllerParameterType, Float, Int, Bool, Trigger)
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)
