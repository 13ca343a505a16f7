// State machine controllers: building in code and the controller file format.
#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Json.h"

namespace engine {

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting from all ones and inverted at
// the end. Stored hashes and lookups both come from here, so the two agree only while this stays
// unchanged. Reading the characters as unsigned char keeps bytes above 127 from sign-extending
// into the upper bits. The result is a plain int and may be negative; a negative hash is a valid
// one, not an error.
int Animator::StringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : name) {
        crc ^= c;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return int(crc ^ 0xFFFFFFFFu);
}

// Accepts the bare state name or the layer-qualified one, the same two spellings findState takes.
// The comparison is by hash, so it is case-sensitive.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}
bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

// Returns the index of the first state whose short or full-path hash matches, or -1. AddState does
// not refuse duplicates, so a second state with the same name can be reached by index but not
// through this lookup.
int AnimatorController::findState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return int(i);
    return -1;
}

int AnimatorController::findParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return int(i);
    return -1;
}

// The returned index is what conditions, blends and speed parameters refer to, so parameters must
// not be reordered once those exist. Adding one may reallocate the list and end references into
// it.
int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.nameHash = Animator::StringToHash(name);
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return int(parameters.size() - 1);
}

// Builds the full-path hash from the layer name as it stands now: layer "Base" and state "Run"
// give the hash of "Base.Run". Set layerName before adding states, because a later change leaves
// the hashes already stored as they were.
int AnimatorController::AddState(std::string name, AnimationClip* motion, std::string tag) {
    AnimatorStateDef s;
    // The hashes are taken before name and tag are moved from, since the strings cannot be relied
    // on afterwards.
    s.shortNameHash = Animator::StringToHash(name);
    s.fullPathHash = Animator::StringToHash(layerName + "." + name);
    s.tagHash = Animator::StringToHash(tag);
    s.name = std::move(name);
    s.tag = std::move(tag);
    s.motion = motion;
    states.push_back(std::move(s));
    return int(states.size() - 1);
}

// Returns a reference into the transitions vector, which is good only until the next AddTransition
// may reallocate it. The state indices are stored as given; the file loader uses -1 in from for a
// transition out of any state.
AnimatorTransition& AnimatorController::AddTransition(int from, int to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    transitions.push_back(std::move(t));
    return transitions.back();
}

// ---------------------------------------------------------------- the file format

namespace {

using PType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Reading one controller file; every method returns false with `error` set (without the
// file name, which fromJson adds).
struct ControllerReader {
    // The reader fills this controller directly as it goes, so after a failure it is half built.
    // fromJson then drops it whole instead of undoing steps.
    AnimatorController& c;
    std::string error;

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(std::string e) {
        error = std::move(e);
        return false;
    }
    // A missing key counts as success and leaves out untouched, which is how optional fields keep
    // the defaults of their structs. Only a value that is present and does not fit a float fails.
    // No error text is set here; the caller words it. The flag reader below follows the same rule.
    static bool number(const Value* v, float& out) {
        if (!v) return true;
        if (!v->fitsFloat()) return false;
        out = float(v->asNumber());
        return true;
    }
    static bool flag(const Value* v, bool& out) {
        if (!v) return true;
        if (!v->isBool()) return false;
        out = v->asBool();
        return true;
    }
    // Unlike number and flag, a missing value fails here, since no enum has a default in this
    // format. Names must match exactly, including case.
    template <class E>
    static bool enumName(const Value* v, E& out) {
        if (!v || !v->isString()) return false;
        for (auto& [value, name] : EnumNames<E>::list())
            if (v->asString() == name) {
                out = value;
                return true;
            }
        return false;
    }
    // A missing value fails as well, so callers with an optional string test that the key is
    // present before calling.
    bool string(const Value* v, std::string& out, const char* what) {
        if (!v || !v->isString() || v->asString().empty())
            return fail(std::string(what) + " must be a non-empty string");
        out = v->asString();
        return true;
    }
    // Runs each on the entries in order and stops at the first that fails; a missing list passes
    // as an empty one. The position is put in front of the message, so nested lists build a path
    // outwards: a bad condition yields "conditions[0]: no parameter 'x'", which the outer list
    // turns into "transitions[2]: conditions[0]: no parameter 'x'".
    template <class F>
    bool list(const Value& doc, const char* key, F&& each) {
        const Value* l = doc.find(key);
        if (!l) return true;
        if (!l->isArray()) return fail(std::string("\"") + key + "\" must be a list");
        for (size_t i = 0; i < l->size(); ++i)
            if (!each((*l)[i])) {
                error = std::string(key) + "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        return true;
    }

    bool parameter(const Value& v) {
        std::string name;
        PType type{};
        if (!v.isObject() || !string(v.find("name"), name, "\"name\"")) return false;
        if (!enumName(v.find("type"), type))
            return fail("\"type\" must be one of Float, Int, Bool, Trigger");
        // Duplicates are judged by hash because every later lookup goes by hash too; two
        // parameters with one hash could not be told apart.
        if (c.findParameter(Animator::StringToHash(name)) >= 0)
            return fail("parameter '" + name + "' is declared twice");
        auto& p = c.parameters[size_t(c.AddParameter(name, type))];
        const Value* d = v.find("default");
        float f = 0;
        bool b = false;
        // Bool and Trigger take true or false, Float and Int take a number. The variable that is
        // not read keeps its zero or false, so all the default fields can be written below
        // whatever the type.
        bool ok = type == PType::Bool || type == PType::Trigger ? flag(d, b) : number(d, f);
        if (!ok)
            return fail("\"default\" does not suit a " + std::string(v.find("type")->asString()));
        p.defaultFloat = f;
        // Rounds to the nearest whole number with halves away from zero: a default of 2.5 becomes
        // 3 and -2.5 becomes -3.
        p.defaultInt = int(std::lround(f));
        p.defaultBool = b;
        return true;
    }

    // Resolves a parameter name to its index and accepts Float parameters only. It sees just the
    // parameters read so far, so the parameter list has to be read before anything that calls
    // this.
    bool paramOfType(const Value* v, const char* what, int& out) {
        std::string name;
        if (!string(v, name, what)) return false;
        out = c.findParameter(Animator::StringToHash(name));
        if (out < 0) return fail(std::string(what) + ": no parameter '" + name + "'");
        if (c.parameters[size_t(out)].type != PType::Float)
            return fail(std::string(what) + ": parameter '" + name + "' is not a Float");
        return true;
    }

    bool clip(const Value* v, Ref<AnimationClip>& out) {
        std::string name, why;
        if (!string(v, name, "\"motion\"")) return false;
        Asset* a = Assets::load(AnimationClip::assetKind(), name, why);
        if (!a) return fail("\"motion\": " + why);
        // The downcast rests on the asset kind passed to load above: the two must name the same
        // type.
        out = static_cast<AnimationClip*>(a);
        return true;
    }

    bool blend(const Value& v, AnimatorStateDef& s) {
        if (!v.isObject()) return fail("\"blend\" must be {\"parameter\", \"motions\"}");
        if (!paramOfType(v.find("parameter"), "blend \"parameter\"", s.blendParameter))
            return false;
        bool ok = list(v, "motions", [&](const Value& m) {
            BlendMotion bm;
            if (!m.isObject()) return fail("expected {\"motion\", \"threshold\"}");
            if (!clip(m.find("motion"), bm.clip)) return false;
            // number alone would let a missing threshold pass, so its presence is tested
            // separately.
            if (!m.find("threshold") || !number(m.find("threshold"), bm.threshold))
                return fail("\"threshold\" must be a number");
            s.blend.push_back(std::move(bm));
            return true;
        });
        if (!ok) return false;
        if (s.blend.empty()) return fail("a blend needs at least one motion");
        // The file may list motions in any order; thresholds 2, 0, 1 end up as 0, 1, 2. The stable
        // sort keeps motions with equal thresholds in file order.
        std::stable_sort(
            s.blend.begin(), s.blend.end(),
            [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
        return true;
    }

    bool state(const Value& v) {
        std::string name, tag;
        if (!v.isObject() || !string(v.find("name"), name, "\"name\"")) return false;
        // The name is reserved because a transition's "from" uses it to mean any state.
        if (name == "Any State") return fail("'Any State' is not a state name");
        // findState also matches full paths, so with layer "Base" and a state "Run" already read,
        // a state named "Base.Run" is refused as a duplicate.
        if (c.findState(Animator::StringToHash(name)) >= 0)
            return fail("state '" + name + "' is declared twice");
        if (const Value* t = v.find("tag"); t && !string(t, tag, "\"tag\"")) return false;
        // The reference stays valid for the rest of this method because no further state is added
        // while it is in use.
        auto& s = c.states[size_t(c.AddState(name, nullptr, tag))];
        if (!number(v.find("speed"), s.speed)) return fail("\"speed\" must be a number");
        if (const Value* sp = v.find("speedParameter");
            sp && !paramOfType(sp, "\"speedParameter\"", s.speedParameter))
            return false;
        const Value* m = v.find("motion");
        const Value* b = v.find("blend");
        if (m && b) return fail("a state has a \"motion\" or a \"blend\", not both");
        if (m) return clip(m, s.motion);
        if (b) return blend(*b, s);
        // A state with neither a motion nor a blend is accepted and keeps its null motion.
        return true;
    }

    // Looks only among the states already read, so whatever names a state must be read after the
    // whole state list. On failure out is left at -1 or unchanged.
    bool stateByName(const Value* v, const char* what, int& out) {
        std::string name;
        if (!string(v, name, what)) return false;
        out = c.findState(Animator::StringToHash(name));
        return out >= 0 || fail(std::string(what) + ": no state '" + name + "'");
    }

    bool condition(const Value& v, AnimatorTransition& t) {
        AnimatorCondition cond;
        if (!v.isObject()) return fail("a condition is {\"parameter\", \"mode\", \"threshold\"?}");
        std::string name;
        if (!string(v.find("parameter"), name, "\"parameter\"")) return false;
        cond.parameter = c.findParameter(Animator::StringToHash(name));
        if (cond.parameter < 0) return fail("no parameter '" + name + "'");
        if (!enumName(v.find("mode"), cond.mode))
            return fail("\"mode\" must be one of If, IfNot, Greater, Less, Equals, NotEqual");
        // The threshold is optional for all modes; when it is missing, the condition keeps the
        // default of its struct.
        if (!number(v.find("threshold"), cond.threshold))
            return fail("\"threshold\" must be a number");
        PType type = c.parameters[size_t(cond.parameter)].type;
        bool fits = false;
        // Checks that the mode makes sense for the parameter's type. A Trigger can only be tested
        // with If, the ordering modes take Float or Int, and the equality modes take Int alone.
        // fits starts out false, so a mode without a case here would be refused.
        switch (cond.mode) {
            case Mode::If:
                fits = type == PType::Bool || type == PType::Trigger;
                break;
            case Mode::IfNot:
                fits = type == PType::Bool;
                break;
            case Mode::Greater:
            case Mode::Less:
                fits = type == PType::Float || type == PType::Int;
                break;
            case Mode::Equals:
            case Mode::NotEqual:
                fits = type == PType::Int;
                break;
        }
        if (!fits)
            return fail("mode " + v.find("mode")->asString() + " does not suit parameter '" + name +
                        "'");
        t.conditions.push_back(cond);
        return true;
    }

    bool transition(const Value& v) {
        if (!v.isObject()) return fail("a transition is an object");
        int from = -1, to = -1;
        const Value* f = v.find("from");
        // A missing "from" and the words "Any State" both leave from at -1; any other value has to
        // name a known state.
        if (f && !(f->isString() && f->asString() == "Any State") &&
            !stateByName(f, "\"from\"", from))
            return false;
        if (!stateByName(v.find("to"), "\"to\"", to)) return false;
        // t points into the controller's transition list. It stays valid below because reading
        // conditions adds to t.conditions and never to that list.
        AnimatorTransition& t = c.AddTransition(from, to);
        const Value* exit = v.find("exitTime");
        // The presence of the key is what switches the exit time on, so an exitTime of 0 still
        // counts as one.
        t.hasExitTime = exit != nullptr;
        bool ok = number(v.find("duration"), t.duration) && number(exit, t.exitTime) &&
                  number(v.find("offset"), t.offset) &&
                  flag(v.find("fixedDuration"), t.hasFixedDuration) &&
                  flag(v.find("canTransitionToSelf"), t.canTransitionToSelf);
        if (!ok)
            return fail(
                "duration, exitTime and offset are numbers; fixedDuration and canTransitionToSelf "
                "are true or false");
        if (t.duration < 0) return fail("\"duration\" must be >= 0");
        if (!list(v, "conditions", [&](const Value& cv) { return condition(cv, t); })) return false;
        // Without either of these, nothing in the transition would say when it may start.
        if (!t.hasExitTime && t.conditions.empty())
            return fail("a transition needs an exit time or at least one condition");
        return true;
    }
};

std::unique_ptr<Asset> loadController(const std::string& path, const std::string&,
                                      std::string& error) {
    Value doc;
    if (!loadJsonFile(path, doc, error)) return nullptr;
    return AnimatorController::fromJson(doc, path, error);
}

}  // namespace

// Reads the parts in the order their references need: layer, parameters, states, default state,
// transitions. Names are resolved to indices on the spot, so each part may refer only to what was
// read before it. The first fault ends the load with null and a message that starts with the file
// name; the partly filled controller is destroyed with c.
std::unique_ptr<AnimatorController> AnimatorController::fromJson(const Value& doc,
                                                                 const std::string& file,
                                                                 std::string& error) {
    auto c = std::make_unique<AnimatorController>();
    ControllerReader r{*c, {}};
    auto fail = [&](const std::string& why) {
        error = file + ": " + why;
        return nullptr;
    };
    if (!doc.isObject()) return fail("a controller file holds one object");
    // An unknown top-level key is refused because a missing list is legal: a misspelt "transition"
    // would otherwise load as a controller without transitions.
    for (const Value::Member& m : doc.members()) {
        static const char* known[] = {"layer", "parameters", "defaultState", "states",
                                      "transitions"};
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* k) { return m.first == k; }))
            return fail("unknown key \"" + m.first + "\"");
    }
    // The layer comes before the states because AddState works its name into each full-path hash.
    if (const Value* l = doc.find("layer"); l && !r.string(l, c->layerName, "\"layer\""))
        return fail(r.error);
    bool ok = r.list(doc, "parameters", [&](const Value& v) { return r.parameter(v); }) &&
              r.list(doc, "states", [&](const Value& v) { return r.state(v); });
    if (!ok) return fail(r.error);
    if (c->states.empty()) return fail("a controller needs at least one state");
    // Without this key, defaultState keeps the value the controller was constructed with.
    if (const Value* d = doc.find("defaultState");
        d && !r.stateByName(d, "\"defaultState\"", c->defaultState))
        return fail(r.error);
    if (!r.list(doc, "transitions", [&](const Value& v) { return r.transition(v); }))
        return fail(r.error);
    return c;
}

// The kind is built on the first call, so callers do not depend on the order in which static
// objects are initialised.
const AssetKind& AnimatorController::assetKind() {
    static const AssetKind kind{
        "animator controller", "animators", {".json"}, &loadController, false};
    return kind;
}

}  // namespace engine
