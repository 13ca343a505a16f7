// Animation clips: what each curve drives, and the clip file format.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/anim/Pose.h"
#include "platform/core/Json.h"

namespace engine {

namespace {

using Kind = CurveBinding::Kind;

// The position of a letter in `axes` is the axis number stored in the binding.
struct TransformProperty {
    const char* name;
    Kind kind;
    const char* axes;
};
constexpr TransformProperty kTransformProperties[] = {
    {"localPosition", Kind::LocalPosition, "xyz"},
    {"localEulerAngles", Kind::LocalEuler, "xyz"},
    {"localRotation", Kind::LocalRotation, "xyzw"},
    {"localScale", Kind::LocalScale, "xyz"},
};

bool transformBinding(const std::string& property, CurveBinding& b) {
    size_t dot = property.find('.');
    // Exactly one letter must follow the first dot. "localPosition.y" has its dot at 13 and size
    // 15, so it passes and gives axis 1; "localPosition.xy" does not.
    if (dot == std::string::npos || dot + 2 != property.size()) return false;
    std::string name = property.substr(0, dot);
    for (auto& p : kTransformProperties) {
        if (name != p.name) continue;
        const char* at = std::strchr(p.axes, property[dot + 1]);
        // strchr also finds the terminating zero, so a zero character in the property would
        // otherwise pass as an axis one past the last.
        if (!at || !*at) return false;
        b.kind = p.kind;
        b.axis = int(at - p.axes);
        return true;
    }
    return false;
}

// Fills the binding's kind and axis for what `property` names, or explains why it cannot.
bool resolveBinding(CurveBinding& b, std::string& error) {
    // Tries the object's active flag, then the transform, then a registered type. The first two
    // clear `component`, so bindings written with or without "GameObject" or "Transform" end up
    // the same.
    bool onObject = b.component.empty() || b.component == "GameObject";
    if (onObject && b.property == "active") {
        b.component.clear();
        b.kind = Kind::Active;
        return true;
    }
    if (b.component.empty() || b.component == "Transform") {
        b.component.clear();
        if (transformBinding(b.property, b)) return true;
        error = "unknown property '" + b.property +
                "' (a transform takes localPosition.x|y|z, localEulerAngles.x|y|z, "
                "localRotation.x|y|z|w or localScale.x|y|z; an object takes active; other "
                "components need \"component\")";
        return false;
    }
    const TypeInfo* type = Registry::find(b.component);
    if (!type) {
        error = "unknown component type '" + b.component + "'" + Registry::typeHint(b.component);
        return false;
    }
    FieldShape shape;
    std::string fieldError;
    // Registered fields come first, so a type that registers its own "enabled" field is driven
    // through that field; the behaviour's flag is used only when the lookup fails.
    if (describeField(*type, b.property, shape, b.axis, fieldError)) {
        b.kind = Kind::Field;
        return true;
    }
    if (b.property == "enabled") {
        b.kind = Kind::Enabled;
        b.axis = 0;
        return true;
    }
    error = fieldError;
    return false;
}

// True for on/off targets, where values between two keys have no meaning. Expects a binding that
// resolveBinding has filled, since it branches on the kind.
bool steps(const CurveBinding& b) {
    if (b.kind == Kind::Active || b.kind == Kind::Enabled) return true;
    if (b.kind != Kind::Field) return false;
    FieldShape shape;
    int axis = 0;
    std::string error;
    const TypeInfo* type = Registry::find(b.component);
    return type && describeField(*type, b.property, shape, axis, error) &&
           shape.type == FieldShape::Type::Bool;
}

float lastTime(const AnimationCurve& c) {
    // Takes the last key as the latest, which holds for curves from readKeys because it demands
    // increasing times.
    return c.keys.empty() ? 0.0f : c.keys.back().time;
}

// ---- the file format ----

bool readNumber(const Value& v, float& out) {
    // Callers pass whatever the file holds; a refused value leaves `out` unchanged.
    if (!v.fitsFloat()) return false;
    out = float(v.asNumber());
    return true;
}

// [[t, v] | [t, v, in, out], ...]; keys of two numbers join their neighbours by straight lines.
bool readKeys(const Value& v, bool step, AnimationCurve& out, std::string& error) {
    if (!v.isArray() || v.size() == 0) {
        error = "\"keys\" must be a non-empty list of [time, value] pairs";
        return false;
    }
    std::vector<Keyframe> keys;
    std::vector<bool> given;
    for (size_t i = 0; i < v.size(); ++i) {
        const Value& k = v[i];
        Keyframe key;
        bool ok = k.isArray() && (k.size() == 2 || k.size() == 4) && readNumber(k[0], key.time) &&
                  readNumber(k[1], key.value);
        if (ok && k.size() == 4)
            ok = readNumber(k[2], key.inTangent) && readNumber(k[3], key.outTangent);
        if (!ok) {
            error = "keys[" + std::to_string(i) +
                    "]: expected [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        // Equal times are refused too, as slope() below divides by the time between neighbours.
        if (!keys.empty() && key.time <= keys.back().time) {
            error = "keys[" + std::to_string(i) + "]: times must increase";
            return false;
        }
        keys.push_back(key);
        given.push_back(k.size() == 4);
    }
    auto slope = [&](size_t a, size_t b) {
        return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Step replaces even tangents the file gives, so a four-number key on a flag still holds
        // its value until the next key.
        if (step) {
            keys[i].inTangent = keys[i].outTangent = std::numeric_limits<float>::infinity();
            continue;
        }
        // Keys with given tangents keep them, and a lone key has no neighbour to slope to. For
        // keys (0, 0), (1, 2), (3, 2) the slopes are 2 and 0: the middle key gets in 2 and out 0,
        // while the end keys reuse their only segment's slope on both sides.
        if (given[i] || keys.size() < 2) continue;
        keys[i].inTangent = i > 0 ? slope(i - 1, i) : slope(0, 1);
        keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : slope(i - 1, i);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

bool readWrap(const Value& v, WrapMode& out) {
    // Names match exactly, including case; on failure `out` keeps its mode.
    if (!v.isString()) return false;
    for (auto& [mode, name] : EnumNames<WrapMode>::list())
        if (v.asString() == name) {
            out = mode;
            return true;
        }
    return false;
}

OpArg readArg(const Value& v, bool& ok) {
    ok = true;
    // The order decides the type: integers are tested before floats, so 3 is passed as an int and
    // 3.5 as a float. Null, lists and objects are refused.
    if (v.isBool()) return OpArg(v.asBool());
    if (v.isInt()) return OpArg(int(v.asInt()));
    if (v.fitsFloat()) return OpArg(float(v.asNumber()));
    if (v.isString()) return OpArg(v.asString());
    ok = false;
    return {};
}

bool readCurve(AnimationClip& clip, const Value& c, std::string& error) {
    const Value* property = c.find("property");
    const Value* keys = c.find("keys");
    if (!c.isObject() || !property || !property->isString() || !keys) {
        error = "expected {\"path\"?, \"component\"?, \"property\", \"keys\"}";
        return false;
    }
    const Value* path = c.find("path");
    const Value* component = c.find("component");
    const Value* step = c.find("step");
    if ((path && !path->isString()) || (component && !component->isString()) ||
        (step && !step->isBool())) {
        error = "\"path\" and \"component\" are strings, \"step\" is true or false";
        return false;
    }
    CurveBinding b;
    b.path = path ? path->asString() : "";
    b.component = component ? component->asString() : "";
    b.property = property->asString();
    if (!resolveBinding(b, error)) return false;
    AnimationCurve curve;
    // Flags step whether or not the file asks for it, so the binding must be resolved before the
    // keys are read.
    if (!readKeys(*keys, (step && step->asBool()) || steps(b), curve, error)) return false;
    // The clip is touched only after everything parsed. Curves ending at 1.2 and 2 s give a length
    // of 2.
    clip.length = std::max(clip.length, lastTime(curve));
    clip.curves.push_back({std::move(b), std::move(curve)});
    return true;
}

bool readEvent(AnimationClip& clip, const Value& e, std::string& error) {
    const Value* time = e.find("time");
    const Value* fn = e.find("function");
    AnimationEvent ev;
    // A negative time is refused because it lies before the clip's start.
    if (!e.isObject() || !time || !readNumber(*time, ev.time) || ev.time < 0 || !fn ||
        !fn->isString() || fn->asString().empty()) {
        error = "expected {\"time\": seconds >= 0, \"function\": NAME, \"arg\"?: VALUE}";
        return false;
    }
    ev.functionName = fn->asString();
    if (const Value* arg = e.find("arg")) {
        bool ok = false;
        ev.arg = readArg(*arg, ok);
        if (!ok) {
            error = "\"arg\" must be a number, a string or true/false";
            return false;
        }
    }
    clip.AddEvent(std::move(ev));
    return true;
}

template <class F>
bool readList(const Value& doc, const char* key, const std::string& file, std::string& error,
              F&& readOne) {
    const Value* list = doc.find(key);
    // A missing list counts as empty. Reading stops at the first bad entry, and each level adds
    // its place to the message, as in "FILE: curves[2]: keys[1]: times must increase".
    if (!list) return true;
    if (!list->isArray()) {
        error = file + ": \"" + key + "\" must be a list";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        std::string why;
        if (!readOne((*list)[i], why)) {
            error = file + ": " + key + "[" + std::to_string(i) + "]: " + why;
            return false;
        }
    }
    return true;
}

std::unique_ptr<Asset> loadClip(const std::string& path, const std::string& name,
                                std::string& error) {
    Value doc;
    // The path names the file in messages, while the asset name supplies the default state name.
    if (!loadJsonFile(path, doc, error)) return nullptr;
    return AnimationClip::fromJson(doc, name, path, error);
}

}  // namespace

bool AnimationClip::SetCurve(std::string_view path, std::string_view component,
                             std::string_view property, AnimationCurve curve, std::string* error) {
    CurveBinding b;
    b.path = std::string(path);
    b.component = std::string(component);
    b.property = std::string(property);
    std::string why;
    // Resolved before the clip changes, so a refused property leaves length and curves as they
    // were. Keys are stored as given: unlike the file reader, this does not make flag curves step,
    // so the caller sets such tangents.
    if (!resolveBinding(b, why)) {
        if (error) *error = why;
        return false;
    }
    length = std::max(length, lastTime(curve));
    curves.push_back({std::move(b), std::move(curve)});
    return true;
}

void AnimationClip::AddEvent(AnimationEvent e) {
    length = std::max(length, e.time);
    // upper_bound places an event after those with the same time, so ties keep the order they were
    // added in. With events at 0.5 and 1, another at 0.5 goes to index 1.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

std::unique_ptr<AnimationClip> AnimationClip::fromJson(const Value& doc, const std::string& name,
                                                       const std::string& file,
                                                       std::string& error) {
    if (!doc.isObject()) {
        error = file + ": a clip file holds one object {\"curves\": [...], ...}";
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name;
    // "doors/Open" becomes "Open".
    clip->name = name.substr(name.rfind('/') + 1);
    if (const Value* n = doc.find("name")) {
        if (!n->isString() || n->asString().empty()) {
            error = file + ": \"name\" must be a non-empty string";
            return nullptr;
        }
        clip->name = n->asString();
    }
    if (const Value* w = doc.find("wrapMode"); w && !readWrap(*w, clip->wrapMode)) {
        error = file + ": \"wrapMode\" must be one of Default, Once, Loop, PingPong, ClampForever";
        return nullptr;
    }
    // The && skips the events once a curve has failed, so `error` keeps the first message.
    bool ok =
        readList(doc, "curves", file, error,
                 [&](const Value& c, std::string& why) { return readCurve(*clip, c, why); }) &&
        readList(doc, "events", file, error,
                 [&](const Value& e, std::string& why) { return readEvent(*clip, e, why); });
    if (!ok) return nullptr;
    // Read after the lists, so a given length replaces the one grown from curves and events, even
    // when it is shorter. Read earlier, it could only act as a minimum.
    if (const Value* len = doc.find("length")) {
        if (!readNumber(*len, clip->length) || clip->length < 0) {
            error = file + ": \"length\" must be a number of seconds >= 0";
            return nullptr;
        }
    }
    // A misspelt top-level key fails the load here instead of being silently ignored.
    for (const Value::Member& m : doc.members()) {
        static const char* known[] = {"name", "length", "wrapMode", "curves", "events"};
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* k) { return m.first == k; })) {
            error = file + ": unknown key \"" + m.first + "\"";
            return nullptr;
        }
    }
    return clip;
}

const AssetKind& AnimationClip::assetKind() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const AssetKind kind{"animation clip", "animations", {".json"}, &loadClip, false};
    return kind;
}

float AnimationState::length() const {
    AnimationClip* c = clip_.get();
    return c ? c->length : 0.0f;
}
float AnimationState::normalizedTime() const {
    float len = length();
    // The test keeps an empty or unset clip from dividing by zero.
    return len > 0 ? time / len : 0.0f;
}
void AnimationState::setNormalizedTime(float t) {
    // With a 2 s clip, 0.5 sets time to 1 s; without a clip the time becomes 0. Assigning `time`
    // directly does not set fromStart_, so only this route lets an event at the clip's start fire
    // on the next move.
    time = t * length();
    fromStart_ = true;
}

}  // namespace engine
