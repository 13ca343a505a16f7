#pragma once
// Private to the animation module: where clip curves write on a concrete object tree, the
// weighted mix of several clips, wrap modes and events.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentList.h"

namespace engine {

struct TypeInfo;
struct FieldInfo;

// How a Field binding writes: the shape of the registered field it names.
struct FieldShape {
    enum class Type : unsigned char { Float, Bool, Int, Floats } type = Type::Float;
    int count = 1;  // floats of a colour or vector
};

// The field of `type` that `property` ("intensity", "color.r") names, when a clip can drive
// it (its shape and part filled in); otherwise null and `error` says why.
const FieldInfo* describeField(const TypeInfo& type, const std::string& property, FieldShape& shape,
                               int& axis, std::string& error);

// Accumulates weighted values per target property, then writes each touched one once.
class PoseMixer {
public:
    // The slot the binding writes to on `root`'s tree, or -1 when its target is missing
    // (warned once per owner and path).
    int bind(const CurveBinding& b, GameObject* root, const Component* owner,
             const AnimationClip& clip);
    void begin();
    void add(int slot, int axis, float value, float weight) {
        Slot& s = slots_[size_t(slot)];
        s.sum[axis] += value * weight;
        s.weight[axis] += weight;
        s.touched = true;
    }
    // Writes every slot that got weight. A target that has gone makes the mixer stale.
    void apply();
    bool stale() const { return stale_; }
    void clear();

private:
    struct Slot {
        ObjectId target;  // Transform, GameObject or Component
        CurveBinding::Kind kind = CurveBinding::Kind::LocalPosition;
        FieldShape shape;
        uint32_t offset = 0;  // Field: byte offset in the component
        float sum[4] = {};
        float weight[4] = {};
        bool touched = false;
    };
    int slotFor(Object* target, CurveBinding::Kind kind, const FieldShape& shape, uint32_t offset);
    void write(Slot& s);

    std::vector<Slot> slots_;
    bool stale_ = false;
};

// Resolves the mixer slot of every curve of `clip` into `slots`.
void bindClip(const AnimationClip& clip, GameObject* root, const Component* owner, PoseMixer& mixer,
              std::vector<int>& slots);
// Adds every curve of the clip at clip time t [s] with weight w.
void sampleClip(const AnimationClip& clip, const std::vector<int>& slots, float t, float w,
                PoseMixer& mixer);

// The time inside the clip for an unwrapped state time.
float wrapTime(float t, float length, WrapMode mode);

// An event of a clip that a state passed this frame.
struct FiredEvent {
    const AnimationClip* clip;
    size_t index;
};
// Appends the events passed moving from prev to cur (unwrapped state times, either
// direction). `fromStart` includes an event sitting exactly at prev.
void eventsCrossed(const AnimationClip& clip, double prev, double cur, WrapMode mode,
                   bool fromStart, std::vector<FiredEvent>& out);
// Calls the event's operation on the object's components; warns once when none has it.
void fireEvent(GameObject* go, const AnimationEvent& e, const AnimationClip& clip,
               const Component* owner);

// The enabled clip players and state machines that the animation phase advances.
media::ComponentList<Animation, &Animation::listSlot_>& animationList();
media::ComponentList<Animator, &Animator::listSlot_>& animatorList();

// The animation phase's shared scratch list of events (reused, so no per-frame allocation).
std::vector<FiredEvent>& eventScratch();

}  // namespace engine
