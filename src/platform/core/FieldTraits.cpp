/*
 * Converts between level data values and fields: rotations, colours, layer masks, curves, level
 * events and lists of booleans. Faults go to the FieldReader, with the path pushed so far showing
 * where they are. A level event is read in two stages: names and plain arguments at once, object
 * references as deferred requests that point into the listeners. Once a target is resolved, its
 * check compares the operation found there with the listener's arguments, so the listeners must
 * stay at their addresses until then.
 */
#include "platform/core/FieldTraits.h"

#include "platform/core/NearestName.h"
#include "platform/core/Operations.h"

namespace engine {

namespace detail {
// Demands exactly n numbers and reports only the first fault. Items before a bad one are already
// written to out, so the callers here pass a local array and touch the field only when this
// returns true.
bool readFloats(float* out, size_t n, const Value& v, FieldReader& r, const char* what) {
    if (!v.isArray() || v.size() != n) {
        r.error(std::string("expected ") + what + ", got " +
                (v.isArray() ? std::to_string(v.size()) + " items" : std::string(v.typeName())));
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].fitsFloat()) {
            r.error(std::string("expected ") + what + ", item " + std::to_string(i) + " is " +
                    (v[i].isNumber() ? "beyond the float range" : v[i].typeName()));
            return false;
        }
        out[i] = float(v[i].asNumber());
    }
    return true;
}
Value writeFloats(const float* in, size_t n) {
    Value out = Value::array();
    for (size_t i = 0; i < n; ++i) out.push(Value(double(in[i])));
    return out;
}
}  // namespace detail

void FieldCodec<Quaternion>::read(Quaternion& f, const Value& v, FieldReader& r) {
    float q[4];
    // The length picks the form: three items are Euler angles, four are the quaternion's own
    // components. Any other value goes on to the four-item read, which reports it.
    if (v.isArray() && v.size() == 3) {
        if (detail::readFloats(q, 3, v, r, "a list of 3 angles"))
            f = Quaternion::Euler(q[0], q[1], q[2]);
        return;
    }
    // Normalized because hand-written components seldom have length one: [0, 0, 1, 1] becomes
    // about (0, 0, 0.707, 0.707).
    if (detail::readFloats(q, 4, v, r, expected))
        f = Quaternion{q[0], q[1], q[2], q[3]}.normalized();
}
// Gives angles whichever form was read, so a rotation loaded from four components is saved as
// three.
Value FieldCodec<Quaternion>::write(const Quaternion& f, FieldWriter&) {
    Vector3 e = f.eulerAngles();
    float a[3] = {e.x, e.y, e.z};
    return detail::writeFloats(a, 3);
}

void FieldCodec<Color>::read(Color& f, const Value& v, FieldReader& r) {
    if (v.isString()) {
        if (!ColorUtility::TryParseHtmlString(v.asString(), f))
            r.error("'" + v.asString() + "' is not a colour (expected #RRGGBB or #RRGGBBAA)");
        return;
    }
    float c[4] = {0, 0, 0, 1};
    // Without a fourth number the colour is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    if (v.isArray() && v.size() == 3) {
        if (detail::readFloats(c, 3, v, r, "a list of 3 numbers")) f = Color{c[0], c[1], c[2], 1};
        return;
    }
    if (detail::readFloats(c, 4, v, r, "a colour [r, g, b, a] or \"#RRGGBB\""))
        f = Color{c[0], c[1], c[2], c[3]};
}
Value FieldCodec<Color>::write(const Color& f, FieldWriter&) {
    float c[4] = {f.r, f.g, f.b, f.a};
    return detail::writeFloats(c, 4);
}

void FieldCodec<LayerMask>::read(LayerMask& f, const Value& v, FieldReader& r) {
    // Adds one named layer to the mask, or reports the fault and returns false. Layer 3 turns a
    // mask of 1 into 9, binary 1001.
    auto addName = [&](const Value& n, uint32_t& mask) {
        if (!n.isString()) {
            r.error(std::string("expected a layer name, got ") + n.typeName());
            return false;
        }
        int layer = LayerMask::NameToLayer(n.asString());
        if (layer < 0) {
            r.error("unknown layer '" + n.asString() + "'");
            return false;
        }
        mask |= 1u << layer;
        return true;
    };
    if (v.isNumber()) {
        // Read as 64 bits because a mask with the top bit set is written as a positive number
        // beyond the 32-bit signed range. The conversion keeps the low 32 bits, so -1 selects
        // every layer.
        int64_t n = 0;
        if (detail::readNumber(n, v, r)) f.value = uint32_t(n);
        return;
    }
    uint32_t mask = 0;
    if (v.isString()) {
        // These two words count only as the whole value; inside a list they are looked up like
        // other layer names.
        if (v.asString() == "Everything")
            f.value = ~0u;
        else if (v.asString() == "Nothing")
            f.value = 0;
        else if (addName(v, mask))
            f.value = mask;
        return;
    }
    if (!v.isArray()) {
        r.error(std::string("expected layer names or a number, got ") + v.typeName());
        return;
    }
    // One bad name returns before the assignment, so the field keeps its old mask. An empty list
    // gives 0, the same as "Nothing".
    for (auto& n : v.items())
        if (!addName(n, mask)) return;
    f.value = mask;
}
// Saves layer numbers rather than names, so the data follows a layer's position, not its name.
// Widening to 64 bits keeps layer 31 from making the number negative.
Value FieldCodec<LayerMask>::write(const LayerMask& f, FieldWriter&) {
    return Value(int64_t(f.value));
}

void FieldCodec<AnimationCurve>::read(AnimationCurve& f, const Value& v, FieldReader& r) {
    // Accepts a bare list of keys as well as the object form that write produces.
    const Value* keys = &v;
    if (v.isObject()) {
        keys = v.find("keys");
        if (!keys) {
            r.error("a curve needs \"keys\"");
            return;
        }
    }
    if (!keys->isArray()) {
        r.error(std::string("expected a list of keys, got ") + keys->typeName());
        return;
    }
    std::vector<Keyframe> out;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Value& k = (*keys)[i];
        // Tangents left at zero make a [time, value] key flat on both sides.
        float n[4] = {0, 0, 0, 0};
        // A key that is no list counts as zero items and so fails the same test as a list of the
        // wrong length.
        size_t count = k.isArray() ? k.size() : 0;
        if (count != 2 && count != 4) {
            r.error("key " + std::to_string(i) +
                    ": expected [time, value] or [time, value, in, out]");
            return;
        }
        if (!detail::readFloats(n, count, k, r,
                                count == 2 ? "[time, value]" : "[time, value, in, out]"))
            return;
        out.push_back(Keyframe{n[0], n[1], n[2], n[3]});
    }
    // Assigned only after every key was good, so a fault leaves the old curve. The constructor
    // sorts, so the data may list keys in any order.
    f = AnimationCurve(std::move(out));
}
Value FieldCodec<AnimationCurve>::write(const AnimationCurve& f, FieldWriter&) {
    Value keys = Value::array();
    for (auto& k : f.keys) {
        // Four numbers even for a flat key, so edited tangents survive saving and loading.
        float n[4] = {k.time, k.value, k.inTangent, k.outTangent};
        keys.push(detail::writeFloats(n, 4));
    }
    Value out = Value::object();
    out.set("keys", std::move(keys));
    return out;
}

namespace {

// The operation a listener calls: on its target, or (on an object) the first component with it.
const OpInfo* listenerOperation(Object* target, const std::string& op) {
    // Keep this search order the same as in LevelEvent::Invoke, or arguments would be checked
    // against a different operation than the one called.
    if (const OpInfo* info = findOperation(target, op)) return info;
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (auto& c : go->components())
            if (const OpInfo* info = findOperation(c.get(), op)) return info;
    return nullptr;
}

// The operation nearest to an unknown one, among those the listener's target offers.
std::string operationHint(Object* target, const std::string& op) {
    NearestName nearest(op);
    auto offer = [&](const Object* o) {
        if (auto* c = dynamic_cast<const Component*>(o)) {
            // Walks up the base types so that inherited operations are suggested too.
            for (const TypeInfo* t = &c->type(); t; t = t->base)
                for (const OpInfo& info : t->ops) nearest.consider(info.name);
        } else {
            // A target that is no component is a game object, whose operations are held by the
            // registry rather than by a component type.
            for (const OpInfo& info : Registry::objectOps()) nearest.consider(info.name);
        }
    };
    offer(target);
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (auto& c : go->components()) offer(c.get());
    return nearest.hint();
}

std::string counted(size_t n) {
    return n == 1 ? "1 argument" : std::to_string(n) + " arguments";
}

std::string describe(const OpParam& p) {
    return p.kind == OpArg::Kind::Object && p.wants ? p.wants() : OpArg::kindName(p.kind);
}

// Whether a value written in level data suits a parameter: numbers widen to floats, and null
// is no object.
bool fits(const OpParam& p, const OpArg& given) {
    using K = OpArg::Kind;
    if (given.kind == p.kind) return true;
    // The widening goes one way: 2 suits a float parameter, but 2.5 does not suit an int one.
    if (p.kind == K::Float && given.kind == K::Int) return true;
    return p.kind == K::Object && given.kind == K::None;
}

// Empty when the listener's arguments suit the operation, else why not (after the target's
// path). No arguments suit an operation of one: the event gives its own value, or the default.
std::string checkArguments(const OpInfo& op, const std::vector<OpArg>& args) {
    const auto& params = op.params;
    std::string head = "has '" + op.name + "' taking ";
    if (args.empty() && params.size() <= 1) return {};
    // Reached without arguments only when the operation takes two or more, as in "taking 2
    // arguments, but the listener gives none".
    if (args.size() != params.size())
        return head + (params.empty() ? std::string("no arguments") : counted(params.size())) +
               ", but the listener gives " + (args.empty() ? "none" : std::to_string(args.size()));
    for (size_t i = 0; i < args.size(); ++i) {
        std::string which = " as argument " + std::to_string(i + 1);
        if (!fits(params[i], args[i]))
            return head + describe(params[i]) + which + ", but the listener gives " +
                   OpArg::kindName(args[i].kind);
        Object* given = args[i].toObject();
        // pick looks on the given object for what the parameter wants and returns null when it is
        // not there. A null argument skips this test and is accepted.
        if (given && params[i].pick && !params[i].pick(given))
            return head + describe(params[i]) + which + ", and '" +
                   static_cast<GameObject*>(detail::gameObjectOf(given))->path() + "' has none";
    }
    return {};
}

// Runs as the check of the target's RefRequest: field is the whole listener, target the object its
// reference led to. An empty result means the listener is good, otherwise it is the text of the
// fault.
std::string checkListener(void* field, Object* target) {
    auto* l = static_cast<EventListener*>(field);
    const OpInfo* op = listenerOperation(target, l->op);
    if (!op) return "has no operation '" + l->op + "'" + operationHint(target, l->op);
    return checkArguments(*op, l->args);
}

// A value of level data as an argument; a reference is resolved when the file is built.
void readArg(OpArg& arg, const Value& v, FieldReader& r) {
    switch (v.type()) {
        case Value::Type::Null:
            arg = OpArg();
            return;
        case Value::Type::Bool:
            arg = OpArg(v.asBool());
            return;
        case Value::Type::Int:
            arg = OpArg(int(v.asInt()));
            return;
        case Value::Type::Float:
            arg = OpArg(float(v.asNumber()));
            return;
        case Value::Type::String:
            arg = OpArg(v.asString());
            return;
        case Value::Type::Object: {
            // Holds null until the deferred reference is assigned; the cast selects the object
            // constructor.
            arg = OpArg(static_cast<Object*>(nullptr));
            RefRequest req;
            req.field = &arg;
            req.assign = [](void* field, Object* t) { *static_cast<OpArg*>(field) = OpArg(t); };
            req.pick = &detail::pickTarget<Object>;
            req.wants = "an object";
            r.deferRef(v, req);
            return;
        }
        default:
            // A list ends up here, since an argument cannot itself hold several values.
            r.error("an argument is a boolean, a number, a string, null or {\"ref\": PATH}");
    }
}

// "arg": one value, or "args": a list of them.
void readArgs(EventListener& l, const Value& item, FieldReader& r) {
    const Value* one = item.find("arg");
    const Value* list = item.find("args");
    // The listener is left without arguments, but its target is still deferred afterwards, so
    // faults there are reported as well.
    if (one && list) {
        r.error("a listener gives \"arg\" or \"args\", not both");
        return;
    }
    if (one) {
        // A single "arg" goes into the same vector as "args", so checking and invoking need not
        // know which spelling was used.
        l.args.resize(1);
        r.pushPath(".arg");
        readArg(l.args[0], *one, r);
        r.popPath();
    } else if (list && !list->isArray()) {
        r.pushPath(".args");
        r.error(std::string("expected a list of arguments, got ") + list->typeName());
        r.popPath();
    } else if (list) {
        l.args.resize(list->size());  // sized first: deferred references point into it
        for (size_t i = 0; i < list->size(); ++i) {
            r.pushPath(".args[" + std::to_string(i) + "]");
            readArg(l.args[i], (*list)[i], r);
            r.popPath();
        }
    }
}

Value writeArg(const OpArg& a, FieldWriter& w) {
    switch (a.kind) {
        case OpArg::Kind::Bool:
            return Value(a.b);
        case OpArg::Kind::Int:
            return Value(a.i);
        case OpArg::Kind::Float:
            return Value(double(a.f));
        case OpArg::Kind::String:
            return Value(a.s);
        case OpArg::Kind::Object:
            return w.refValue(a.toObject());
        case OpArg::Kind::None:
            break;
    }
    // No value is written as null, which readArg turns back into an empty argument.
    return Value();
}

}  // namespace

void FieldCodec<LevelEvent>::read(LevelEvent& f, const Value& v, FieldReader& r) {
    if (!v.isArray()) {
        r.error(std::string("expected a list of listeners, got ") + v.typeName());
        return;
    }
    // Clearing first drops old targets and arguments, which a bare resize would keep in the
    // elements that remain. The full size is set before the loop because deferred requests keep
    // the addresses of listeners, and later growth would leave those dangling.
    f.listeners.clear();
    f.listeners.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Value& item = v[i];
        EventListener& l = f.listeners[i];
        r.pushPath("[" + std::to_string(i) + "]");
        const Value* target = item.find("target");
        const Value* op = item.find("op");
        // A malformed listener is reported and stays as an empty entry, so the later ones are
        // still read and keep their indices.
        if (!item.isObject() || !target || !op || !op->isString()) {
            r.error(
                "a listener is {\"target\": {\"ref\": PATH}, \"op\": NAME, \"arg\": VALUE} "
                "(or \"args\": [VALUE, ...])");
        } else {
            // Unknown keys do not end the read, so one misspelling does not hide the listener's
            // other faults.
            for (auto& [key, value] : item.members())
                if (key != "target" && key != "op" && key != "arg" && key != "args")
                    r.error("unknown key '" + key + "'");
            l.op = op->asString();
            readArgs(l, item, r);  // before the target, whose check looks at them resolved
            RefRequest req;
            // The field is the listener, not just its target reference, because the check also
            // needs the operation name and the arguments.
            req.field = &l;
            req.assign = [](void* field, Object* t) {
                static_cast<EventListener*>(field)->target = t;
            };
            req.pick = &detail::pickTarget<Object>;
            req.wants = "an object";
            req.check = &checkListener;
            // A fault in the second listener's reference is thus reported under "[1].target".
            r.pushPath(".target");
            r.deferRef(*target, req);
            r.popPath();
        }
        r.popPath();
    }
}
Value FieldCodec<LevelEvent>::write(const LevelEvent& f, FieldWriter& w) {
    Value out = Value::array();
    for (auto& l : f.listeners) {
        Value item = Value::object();
        item.set("target", w.refValue(l.target.get()));
        item.set("op", Value(l.op));
        // One argument is saved as "arg", several as "args", and none as neither key, so a
        // listener that takes the event's own value still does so after loading.
        if (l.args.size() == 1) {
            item.set("arg", writeArg(l.args[0], w));
        } else if (!l.args.empty()) {
            Value args = Value::array();
            for (const OpArg& a : l.args) args.push(writeArg(a, w));
            item.set("args", std::move(args));
        }
        out.push(std::move(item));
    }
    return out;
}
void FieldCodec<LevelEvent>::remap(LevelEvent& f, const RefRemap& m) {
    for (auto& l : f.listeners) {
        // With a CopyMap, an object outside the copied tree maps to itself, so a listener inside
        // the copy stays wired to it, while targets inside the tree move to their copies.
        if (Object* t = l.target.get()) l.target = m.map(t);
        for (OpArg& a : l.args)
            if (Object* o = a.toObject()) a = OpArg(m.map(o));
    }
}

void FieldCodec<std::vector<bool>>::read(std::vector<bool>& f, const Value& v, FieldReader& r) {
    if (!v.isArray()) {
        r.error(std::string("expected a list of booleans, got ") + v.typeName());
        return;
    }
    // Filled in place: after a bad item the field holds the entries that came before it.
    f.clear();
    for (auto& b : v.items()) {
        if (!b.isBool()) {
            r.error(std::string("expected true or false, got ") + b.typeName());
            return;
        }
        f.push_back(b.asBool());
    }
}
Value FieldCodec<std::vector<bool>>::write(const std::vector<bool>& f, FieldWriter&) {
    Value out = Value::array();
    // Taken by value because vector<bool> packs its elements into bits and has no bool to refer
    // to.
    for (bool b : f) out.push(Value(b));
    return out;
}

}  // namespace engine
