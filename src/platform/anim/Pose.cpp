/*
 * Connects animation clips to live objects: it resolves curves to places on an object tree, mixes
 * the values of several clips there, and finds and delivers clip events. bindClip turns each curve
 * into a slot number of a PoseMixer; after that a mix is begin, one sampleClip per clip, then
 * apply. Slots hold object ids and not pointers, so a vanished target is noticed on writing and
 * marks the mixer stale; clear then drops the slots, and every clip has to be bound again. Events
 * take a separate path: eventsCrossed compares two unwrapped times and fireEvent calls the
 * matching operation on the components.
 */
#include "platform/anim/Pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_set>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"

namespace engine {

namespace {

// Warnings about a clip that does not fit its object repeat every frame otherwise.
void warnOnce(const Component* owner, const std::string& text) {
    // Lasts for the whole run, so a given text is logged once per owner however often the clip is
    // bound again.
    static std::set<std::pair<uint64_t, std::string>> given;
    // Packs the id into one number, index above and generation below: index 3, generation 5 gives
    // 0x300000005. An object with the same index but another generation therefore gets its own
    // warnings. All calls without an owner share key 0.
    uint64_t key = owner ? (uint64_t(owner->id().index) << 32) | owner->id().generation : 0;
    if (given.emplace(key, text).second) Log::warning(text);
}

struct FieldKindEntry {
    const FieldOps* ops;
    FieldShape::Type type;
    int count;
    const char* axes;  // sub-field names, one letter each
};

// Recognises a field's type by the address of its operations table, so only the types listed here
// can be animated. The letters in axes must follow the order of the floats in memory, because
// their position becomes the index that write uses.
const FieldKindEntry* fieldKind(const FieldOps* ops) {
    static const FieldKindEntry kinds[] = {
        {&FieldTraits<float>::ops, FieldShape::Type::Float, 1, ""},
        {&FieldTraits<bool>::ops, FieldShape::Type::Bool, 1, ""},
        {&FieldTraits<int>::ops, FieldShape::Type::Int, 1, ""},
        {&FieldTraits<Color>::ops, FieldShape::Type::Floats, 4, "rgba"},
        {&FieldTraits<Vector2>::ops, FieldShape::Type::Floats, 2, "xy"},
        {&FieldTraits<Vector3>::ops, FieldShape::Type::Floats, 3, "xyz"},
        {&FieldTraits<Vector4>::ops, FieldShape::Type::Floats, 4, "xyzw"},
    };
    for (auto& k : kinds)
        if (k.ops == ops) return &k;
    return nullptr;
}

}  // namespace

const FieldInfo* describeField(const TypeInfo& type, const std::string& property, FieldShape& shape,
                               int& axis, std::string& error) {
    // Only the first dot splits: "color.g" gives the field "color" and the part "g". Without a dot
    // the whole text is the name and the part is empty; "a.b.c" gives the part "b.c", which is
    // refused below for being longer than one letter.
    size_t dot = property.find('.');
    std::string name = property.substr(0, dot);
    std::string sub = dot == std::string::npos ? "" : property.substr(dot + 1);
    for (const FieldInfo* f : type.allFields()) {
        if (f->name != name) continue;
        if (f->isStatic()) {
            error = type.name + "." + name + " is class-wide and cannot be animated";
            return nullptr;
        }
        const FieldKindEntry* k = fieldKind(f->ops);
        if (!k) {
            error = type.name + "." + name + " holds " + f->ops->expected +
                    ", which a clip cannot drive (numbers, flags, colours and vectors only)";
            return nullptr;
        }
        shape = {k->type, k->count};
        axis = 0;
        // Single-valued fields take no part and finish here. With a part, as in "intensity.x",
        // they go on to the lookup, where their empty letter list finds nothing and yields the
        // error.
        if (k->count == 1 && sub.empty()) return f;
        const char* at = sub.size() == 1 ? std::strchr(k->axes, sub[0]) : nullptr;
        // strchr also matches the terminating zero, so a hit on it is ruled out too.
        if (!at || !*at) {
            error = type.name + "." + name +
                    (sub.empty() ? " needs a part" : " has no part '" + sub + "'") +
                    (k->count > 1 ? std::string(" (one of ") + k->axes + ")" : std::string());
            return nullptr;
        }
        // The position of the letter is the index of the float: "color.b" gives 2.
        axis = int(at - k->axes);
        return f;
    }
    error = type.name + " has no field '" + name + "'";
    return nullptr;
}

// ---------------------------------------------------------------- mixer

int PoseMixer::slotFor(Object* target, CurveBinding::Kind kind, const FieldShape& shape,
                       uint32_t offset) {
    // The axis is not compared, so the x, y and z curves of one vector share a slot. Curves of
    // different clips that drive the same property also meet in one slot, and that is what lets
    // apply average them.
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.target == target->id() && s.kind == kind && s.offset == offset) return int(i);
    }
    Slot s;
    s.target = target->id();
    s.kind = kind;
    s.shape = shape;
    s.offset = offset;
    slots_.push_back(s);
    return int(slots_.size() - 1);
}

int PoseMixer::bind(const CurveBinding& b, GameObject* root, const Component* owner,
                    const AnimationClip& clip) {
    using Kind = CurveBinding::Kind;
    // An empty path means the root itself; any other path is looked up from the root.
    Transform* t = b.path.empty() ? root->transform() : root->transform()->Find(b.path);
    const std::string intro = media::where(owner) + ": clip '" + clip.name + "' animates ";
    if (!t) {
        warnOnce(owner, intro + "'" + b.path + "', which is not a child of '" + root->name() + "'");
        return -1;
    }
    // The transform kinds pass an empty shape because write handles them by kind alone. Enabled
    // and Field need a component first and are resolved after the switch.
    switch (b.kind) {
        case Kind::LocalPosition:
        case Kind::LocalEuler:
        case Kind::LocalRotation:
        case Kind::LocalScale:
            return slotFor(t, b.kind, {}, 0);
        case Kind::Active:
            return slotFor(t->gameObject(), b.kind, {FieldShape::Type::Bool, 1}, 0);
        case Kind::Enabled:
        case Kind::Field:
            break;
    }
    // An unregistered component type and an object that lacks the component end in the same
    // warning.
    const TypeInfo* type = Registry::find(b.component);
    Component* c = type ? t->gameObject()->GetComponent(*type) : nullptr;
    if (!c) {
        warnOnce(owner, intro + b.component + "." + b.property + " on '" + t->gameObject()->path() +
                            "', which has no " + b.component);
        return -1;
    }
    if (b.kind == Kind::Enabled) {
        // write casts the target of an Enabled slot to Behaviour without checking, so this test
        // has to stay ahead of slotFor.
        if (!dynamic_cast<Behaviour*>(c)) {
            warnOnce(owner, intro + b.component + ".enabled, but a " + b.component +
                                " cannot be switched off");
            return -1;
        }
        return slotFor(c, b.kind, {FieldShape::Type::Bool, 1}, 0);
    }
    FieldShape shape;
    int axis = 0;
    std::string error;
    const FieldInfo* f = describeField(c->type(), b.property, shape, axis, error);
    if (!f) {
        warnOnce(owner, intro + error);
        return -1;
    }
    // Only the field's offset and shape go into the slot. The axis found here is dropped;
    // sampleClip takes it from the curve's binding.
    return slotFor(c, b.kind, shape, uint32_t(f->offset));
}

// Slots stay allocated between mixes. Only touched ones need resetting, since the others still
// hold the zeros of an earlier reset or of their creation.
void PoseMixer::begin() {
    for (Slot& s : slots_) {
        if (!s.touched) continue;
        s.touched = false;
        for (int i = 0; i < 4; ++i) s.sum[i] = s.weight[i] = 0;
    }
}

// Slot numbers handed out earlier mean nothing after this, so clips must be bound again before
// they are sampled. This is also the only place where the stale mark is taken back.
void PoseMixer::clear() {
    slots_.clear();
    stale_ = false;
}

void PoseMixer::apply() {
    for (Slot& s : slots_)
        if (s.touched) write(s);
}

void PoseMixer::write(Slot& s) {
    using Kind = CurveBinding::Kind;
    Object* target = Object::resolve(s.target);
    if (!target) {
        stale_ = true;
        return;
    }
    // Weighted average of one component: 10 at weight 0.25 and 20 at 0.75 give 17.5. Dividing by
    // the total means that a lone clip at weight 0.5 still writes its full value. A component
    // without weight keeps its current value, so a curve on x alone leaves y and z as they are.
    auto value = [&](int i, float current) {
        return s.weight[i] > 0 ? s.sum[i] / s.weight[i] : current;
    };
    // Returns the mixed vector and whether it differs from the current one, so that position and
    // scale setters are not called for a transform that stays put.
    auto vec3 = [&](Vector3 v) {
        Vector3 out{value(0, v.x), value(1, v.y), value(2, v.z)};
        return std::pair{out, out.x != v.x || out.y != v.y || out.z != v.z};
    };
    switch (s.kind) {
        case Kind::LocalPosition: {
            auto* t = static_cast<Transform*>(target);
            auto [p, changed] = vec3(t->localPosition());
            if (changed) t->setLocalPosition(p);
            return;
        }
        case Kind::LocalScale: {
            auto* t = static_cast<Transform*>(target);
            auto [p, changed] = vec3(t->localScale());
            if (changed) t->setLocalScale(p);
            return;
        }
        case Kind::LocalEuler: {
            auto* t = static_cast<Transform*>(target);
            // The current angles matter only for axes without a curve. When all three are driven
            // they would be overwritten anyway, so deriving them from the rotation is skipped and
            // zero stands in.
            bool all = s.weight[0] > 0 && s.weight[1] > 0 && s.weight[2] > 0;
            Vector3 current = all ? Vector3::zero : t->localEulerAngles();
            t->setLocalRotation(Quaternion::Euler(vec3(current).first));
            return;
        }
        case Kind::LocalRotation: {
            auto* t = static_cast<Transform*>(target);
            Quaternion q = t->localRotation();
            t->setLocalRotation({value(0, q.x), value(1, q.y), value(2, q.z), value(3, q.w)});
            return;
        }
        case Kind::Active: {
            auto* go = static_cast<GameObject*>(target);
            // A mix counts as on above one half: on at weight 0.6 against off at 0.4 gives 0.6, so
            // on, while an even split gives 0.5, so off. The setter is called only on a change,
            // here and for Enabled.
            bool on = value(0, 0) > 0.5f;
            if (go->activeSelf() != on) go->SetActive(on);
            return;
        }
        case Kind::Enabled: {
            auto* b = static_cast<Behaviour*>(target);
            bool on = value(0, 0) > 0.5f;
            if (b->enabled() != on) b->setEnabled(on);
            return;
        }
        case Kind::Field:
            break;
    }
    // The cast to Component has to come before the byte arithmetic, because the offset is applied
    // to that address and a cast between base and derived class may shift the pointer.
    char* base = reinterpret_cast<char*>(static_cast<Component*>(target)) + s.offset;
    switch (s.shape.type) {
        case FieldShape::Type::Float: {
            auto* f = reinterpret_cast<float*>(base);
            *f = value(0, *f);
            return;
        }
        case FieldShape::Type::Bool: {
            auto* f = reinterpret_cast<bool*>(base);
            *f = value(0, *f ? 1.f : 0.f) > 0.5f;
            return;
        }
        case FieldShape::Type::Int: {
            // The average is rounded to the nearest whole number, so 1 and 2 in equal parts give
            // 2.
            auto* f = reinterpret_cast<int*>(base);
            *f = int(std::lround(value(0, float(*f))));
            return;
        }
        case FieldShape::Type::Floats: {
            auto* f = reinterpret_cast<float*>(base);
            // Bounded by the field's own count: a Vector2 has two floats, and a third write would
            // land in whatever member follows it.
            for (int i = 0; i < s.shape.count; ++i) f[i] = value(i, f[i]);
            return;
        }
    }
}

// ---------------------------------------------------------------- clips on objects

void bindClip(const AnimationClip& clip, GameObject* root, const Component* owner, PoseMixer& mixer,
              std::vector<int>& slots) {
    // slots runs parallel to clip.curves, with -1 for a curve whose target could not be resolved.
    // Such curves are skipped when sampling, so the rest of the clip still plays.
    slots.resize(clip.curves.size());
    for (size_t i = 0; i < clip.curves.size(); ++i)
        slots[i] = mixer.bind(clip.curves[i].binding, root, owner, clip);
}

// t has to be a time inside the clip already, as wrapTime returns it. The axis comes from each
// curve's binding and indexes arrays of four in the mixer, so it must lie in 0..3.
void sampleClip(const AnimationClip& clip, const std::vector<int>& slots, float t, float w,
                PoseMixer& mixer) {
    size_t n = std::min(slots.size(), clip.curves.size());
    for (size_t i = 0; i < n; ++i)
        if (slots[i] >= 0)
            mixer.add(slots[i], clip.curves[i].binding.axis, clip.curves[i].curve.Evaluate(t), w);
}

float wrapTime(float t, float length, WrapMode mode) {
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0)) return 0;
    // With a length of 2, t = 2.5 becomes 0.5 in Loop, 1.5 in PingPong and 2 in the clamping
    // modes.
    switch (mode) {
        case WrapMode::Loop:
            return Mathf::Repeat(t, length);
        case WrapMode::PingPong:
            return Mathf::PingPong(t, length);
        default:
            return Mathf::Clamp(t, 0.0f, length);
    }
}

// ---------------------------------------------------------------- events

namespace {

// Events of one stretch [from, to] of a clip, in the order they are passed. Forward fires the
// events in (from, to], backward those in [to, from); `inclusive` adds one sitting on `from`.
void eventsOfStretch(const AnimationClip& clip, double from, double to, bool inclusive,
                     std::vector<FiredEvent>& out) {
    // The half-open range makes an event on a frame boundary fire once: with steps 0 to 0.5 and
    // 0.5 to 1, an event at 0.5 belongs to the first step alone. The output is in passing order
    // only if clip.events is sorted by time.
    const auto& ev = clip.events;
    if (to >= from) {
        for (size_t i = 0; i < ev.size(); ++i) {
            double e = ev[i].time;
            if ((inclusive ? e >= from : e > from) && e <= to) out.push_back({&clip, i});
        }
    } else {
        // Counts down with the test before the decrement, so the unsigned index stops after 0
        // without wrapping round.
        for (size_t i = ev.size(); i-- > 0;) {
            double e = ev[i].time;
            if ((inclusive ? e <= from : e < from) && e >= to) out.push_back({&clip, i});
        }
    }
}

// Loop and PingPong: the path from x0 to x1 (x0 < x1) is cut at every multiple of the length;
// inside cycle j the clip runs forwards or backwards. `backward` says the state itself runs
// backwards (x = -time), which turns a looping clip round.
void eventsOfCycles(const AnimationClip& clip, double x0, double x1, double length, bool loop,
                    bool backward, bool fromStart, std::vector<FiredEvent>& out) {
    constexpr int kMaxCycles = 64;  // a runaway speed still fires a bounded number of events
    // floor and not truncation, so that negative positions fall in the right cycle: -0.5 with
    // length 2 is in cycle -1.
    double j = std::floor(x0 / length);
    for (int n = 0; n < kMaxCycles && j * length < x1; ++n, j += 1) {
        // s and t are the ends of the path within cycle j, measured from its start. Going from 1.5
        // to 4.5 with length 2 gives 1.5 to 2, then 0 to 2, then 0 to 0.5.
        double s = std::max(x0, j * length) - j * length;
        double t = std::min(x1, (j + 1) * length) - j * length;
        // Odd ping-pong cycles run backwards. The absolute value is needed because fmod keeps the
        // sign and would give -1 for cycle -1.
        bool odd = std::fmod(std::fabs(j), 2.0) == 1.0;
        bool reversed = loop ? backward : odd;
        bool first = n == 0;
        // In a loop the end and the start are one instant: an event at the start fires as
        // each cycle ends (and at the very start, once).
        for (size_t i = 0; i < clip.events.size(); ++i) {
            size_t k = reversed ? clip.events.size() - 1 - i : i;
            double e = clip.events[k].time;
            // Position of the event along the direction of travel: at 0.5 in a clip of length 2,
            // it lies at 1.5 in a reversed cycle.
            double xl = reversed ? length - e : e;
            bool atStart = first && fromStart && xl == s;
            if (loop && xl == 0) xl = length;
            if (atStart || (xl > s && xl <= t)) out.push_back({&clip, k});
        }
        if (t < length) break;
    }
}

}  // namespace

void eventsCrossed(const AnimationClip& clip, double prev, double cur, WrapMode mode,
                   bool fromStart, std::vector<FiredEvent>& out) {
    if (clip.events.empty() || prev == cur) return;
    double length = clip.length;
    // A clip without length has no stretch to cross, so only events at time 0 can fire, and only
    // when the caller asks for the start.
    if (!(length > 0)) {
        if (fromStart) eventsOfStretch(clip, 0, 0, true, out);
        return;
    }
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
        bool loop = mode == WrapMode::Loop;
        // Backward motion is passed with both times negated, so the path still runs upwards. Going
        // from 2.5 to 1.5 with length 2 becomes -2.5 to -1.5, and an event at 0.25 is met in the
        // first cycle at mirrored position 1.75. PingPong is symmetric about zero and needs no
        // further turning.
        if (cur > prev)
            eventsOfCycles(clip, prev, cur, length, loop, false, fromStart, out);
        else
            eventsOfCycles(clip, -prev, -cur, length, loop, true, fromStart, out);
        return;
    }
    // Clamping both ends silences a state that has run past the clip: with length 2, a step from
    // 2.5 to 3 becomes 2 to 2 and fires nothing, while 1.5 to 2.5 still covers the last half
    // second.
    double a = std::clamp(prev, 0.0, length), b = std::clamp(cur, 0.0, length);
    if (a != b) eventsOfStretch(clip, a, b, fromStart, out);
}

void fireEvent(GameObject* go, const AnimationEvent& e, const AnimationClip& clip,
               const Component* owner) {
    if (!go->activeInHierarchy()) return;
    // The receivers as they were before the first call (an operation may add or remove
    // components), kept in a reused list so that looping clips allocate nothing.
    static std::vector<ObjectId> targets;
    // An operation may itself lead to another fireEvent. The inner call appends its receivers
    // above this mark and trims the list back to its own mark, which leaves the outer entries in
    // place.
    size_t first = targets.size();
    for (auto& c : go->components()) targets.push_back(c->id());
    bool received = false;
    // Goes by index because a nested call can grow the list and reallocate it, which would end any
    // iterator. Each id is resolved just before its call, so a component destroyed by an earlier
    // receiver is skipped.
    for (size_t i = first; i < targets.size(); ++i)
        if (Object* c = Object::resolve(targets[i]))
            received |= callOperation(c, e.functionName, e.arg);
    targets.resize(first);
    if (received) return;
    // Said once per player and event; the key is checked before any text is built.
    static std::unordered_set<uint64_t> said;
    // owner is dereferenced here without a check, so unlike in warnOnce it must not be null.
    uint64_t key = (uint64_t(owner->id().index) << 32 | owner->id().generation) ^
                   std::hash<std::string_view>()(e.functionName) * 0x9E3779B97F4A7C15ull;
    if (said.insert(key).second)
        Log::warning(media::where(owner) + ": animation event '" + e.functionName + "' of clip '" +
                     clip.name + "' has no receiver");
}

// The list is handed out with whatever it last held, and eventsCrossed appends to it, so the
// caller has to empty it before use.
std::vector<FiredEvent>& eventScratch() {
    static std::vector<FiredEvent> events;
    return events;
}

}  // namespace engine
