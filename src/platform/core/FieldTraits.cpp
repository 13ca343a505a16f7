#include "platform/core/FieldTraits.h"

#include "platform/core/Operations.h"

namespace engine {

namespace detail {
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
    if (v.isArray() && v.size() == 3) {
        if (detail::readFloats(q, 3, v, r, "a list of 3 angles"))
            f = Quaternion::Euler(q[0], q[1], q[2]);
        return;
    }
    if (detail::readFloats(q, 4, v, r, expected))
        f = Quaternion{q[0], q[1], q[2], q[3]}.normalized();
}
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
        int64_t n = 0;
        if (detail::readNumber(n, v, r)) f.value = uint32_t(n);
        return;
    }
    uint32_t mask = 0;
    if (v.isString()) {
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
    for (auto& n : v.items())
        if (!addName(n, mask)) return;
    f.value = mask;
}
Value FieldCodec<LayerMask>::write(const LayerMask& f, FieldWriter&) {
    return Value(int64_t(f.value));
}

void FieldCodec<AnimationCurve>::read(AnimationCurve& f, const Value& v, FieldReader& r) {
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
        float n[4] = {0, 0, 0, 0};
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
    f = AnimationCurve(std::move(out));
}
Value FieldCodec<AnimationCurve>::write(const AnimationCurve& f, FieldWriter&) {
    Value keys = Value::array();
    for (auto& k : f.keys) {
        float n[4] = {k.time, k.value, k.inTangent, k.outTangent};
        keys.push(detail::writeFloats(n, 4));
    }
    Value out = Value::object();
    out.set("keys", std::move(keys));
    return out;
}

namespace {
std::string checkListener(void* field, Object* target) {
    auto* l = static_cast<EventListener*>(field);
    if (findOperation(target, l->op)) return {};
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (auto& c : go->components())
            if (findOperation(c.get(), l->op)) return {};
    return "has no operation '" + l->op + "'";
}

bool readArg(OpArg& arg, const Value& v, FieldReader& r) {
    switch (v.type()) {
        case Value::Type::Null:
            arg = OpArg();
            return true;
        case Value::Type::Bool:
            arg = OpArg(v.asBool());
            return true;
        case Value::Type::Int:
            arg = OpArg(int(v.asInt()));
            return true;
        case Value::Type::Float:
            arg = OpArg(float(v.asNumber()));
            return true;
        case Value::Type::String:
            arg = OpArg(v.asString());
            return true;
        default:
            r.error("an argument is a boolean, a number, a string or null");
            return false;
    }
}
}  // namespace

void FieldCodec<LevelEvent>::read(LevelEvent& f, const Value& v, FieldReader& r) {
    if (!v.isArray()) {
        r.error(std::string("expected a list of listeners, got ") + v.typeName());
        return;
    }
    f.listeners.clear();
    f.listeners.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Value& item = v[i];
        EventListener& l = f.listeners[i];
        r.pushPath("[" + std::to_string(i) + "]");
        const Value* target = item.find("target");
        const Value* op = item.find("op");
        if (!item.isObject() || !target || !op || !op->isString()) {
            r.error("a listener is {\"target\": {\"ref\": PATH}, \"op\": NAME, \"arg\": VALUE}");
        } else {
            for (auto& [key, value] : item.members())
                if (key != "target" && key != "op" && key != "arg")
                    r.error("unknown key '" + key + "'");
            l.op = op->asString();
            if (const Value* a = item.find("arg")) readArg(l.arg, *a, r);
            RefRequest req;
            req.field = &l;
            req.assign = [](void* field, Object* t) {
                static_cast<EventListener*>(field)->target = t;
            };
            req.pick = &detail::pickTarget<Object>;
            req.wants = "an object";
            req.check = &checkListener;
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
        if (l.arg.kind != OpArg::Kind::None) {
            switch (l.arg.kind) {
                case OpArg::Kind::Bool:
                    item.set("arg", Value(l.arg.b));
                    break;
                case OpArg::Kind::Int:
                    item.set("arg", Value(l.arg.i));
                    break;
                case OpArg::Kind::Float:
                    item.set("arg", Value(double(l.arg.f)));
                    break;
                case OpArg::Kind::String:
                    item.set("arg", Value(l.arg.s));
                    break;
                default:
                    break;
            }
        }
        out.push(std::move(item));
    }
    return out;
}
void FieldCodec<LevelEvent>::remap(LevelEvent& f, const RefRemap& m) {
    for (auto& l : f.listeners)
        if (Object* t = l.target.get()) l.target = m.map(t);
}

void FieldCodec<std::vector<bool>>::read(std::vector<bool>& f, const Value& v, FieldReader& r) {
    if (!v.isArray()) {
        r.error(std::string("expected a list of booleans, got ") + v.typeName());
        return;
    }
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
    for (bool b : f) out.push(Value(b));
    return out;
}

}  // namespace engine
