/*
 * Turns typed C++ fields into type-erased operations that can be called through void pointers.
 * FieldTraits<T> wraps FieldCodec<T> in a FieldOps table; the primary codec takes numbers, enums
 * and records, and specialisations take the rest. Codecs call one another, so a list of records
 * that hold references needs no code of its own. Problems go to the FieldReader, under a path that
 * containers extend for each element. Scene references are only requested during the read: the
 * request keeps the field's address and is answered later, so the field must not move until then.
 */
#pragma once
// How each C++ field type reads from level data, writes to the dump and remaps references in
// copies. A new field type specialises FieldCodec<T> with `expected`, `read`, `write` and,
// when it holds references, `remap`.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

template <class T>
struct FieldCodec;

// Names of an enum's values for level data: ENGINE_ENUM_NAMES(Door::State, Open, Closed).
template <class E>
struct EnumNames;
// The value is given as a bare name, so the entry qualifies it through the EngineEnum_ alias that
// ENGINE_ENUM_NAMES sets up; #v keeps that same name as the text used in level data.
#define ENGINE_ENUM_ENTRY_(v) {EngineEnum_::v, #v},
// Specialises a template of namespace engine, so use it at global scope or inside engine, before
// the first code that reads or writes the enum. Order matters when two names share a value:
// writing takes the first one listed, while reading accepts both.
#define ENGINE_ENUM_NAMES(E, ...)                                     \
    template <>                                                       \
    struct engine::EnumNames<E> {                                     \
        using EngineEnum_ = E;                                        \
        static const std::vector<std::pair<E, const char*>>& list() { \
            static const std::vector<std::pair<E, const char*>> l = { \
                ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY_, __VA_ARGS__)};    \
            return l;                                                 \
        }                                                             \
    };

// An enum whose named values are bits that combine (a flag set): after ENGINE_ENUM_NAMES,
// ENGINE_ENUM_FLAGS(E) lets level data give a list of names (["Enable", "Lock"]) as well as one
// name or a number, and the dump writes the list of the single-bit names it holds.
template <class E>
struct EnumFlags {
    static constexpr bool value = false;
};
#define ENGINE_ENUM_FLAGS(E)                \
    template <>                             \
    struct engine::EnumFlags<E> {           \
        static constexpr bool value = true; \
    };

namespace detail {
// Holds only if a call to remap would compile. Codecs put a requires clause on their remap, so a
// list of numbers fails this test while a list of scene references passes it, at whatever depth
// the lists are nested.
template <class T>
concept HasRemap = requires(T& v, const RefRemap& m) {
    FieldCodec<T>::remap(v, m);
};
template <class T>
concept IsRecord = requires {
    T::staticRecord();
};
template <class T>
constexpr bool always_false = false;

// Reads `v` into a number, reporting a wrong kind. Integers refuse fractions and range faults.
template <class N>
bool readNumber(N& out, const Value& v, FieldReader& r) {
    // On failure each path reports and returns false with `out` untouched, so a caller can pass
    // the field itself and keep its earlier value.
    if (!v.isNumber()) {
        r.error(std::string("expected ") + (std::is_integral_v<N> ? "an integer" : "a number") +
                ", got " + v.typeName());
        return false;
    }
    if constexpr (std::is_integral_v<N>) {
        double d = v.asNumber();
        // A whole number written as a double passes: 3.0 is taken as 3, while 3.5 is refused. NaN
        // is refused here too, since it never equals itself; an infinity gets past and is stopped
        // by the range test.
        if (!v.isInt() && d != std::floor(d)) {
            r.error("expected an integer, got " + std::to_string(d));
            return false;
        }
        // The limits are those of the field's own type, so 300 is refused for an 8-bit unsigned
        // field (0 to 255) instead of wrapping to 44.
        if (d < double(std::numeric_limits<N>::min()) ||
            d > double(std::numeric_limits<N>::max())) {
            char text[32];  // asInt() of a double beyond int64 would be undefined
            std::snprintf(text, sizeof text, "%.17g", d);
            r.error(std::string("integer ") + text + " is out of range");
            return false;
        }
        out = N(v.asInt());
    } else {
        // Must come before the cast: converting a double beyond the float range is undefined in
        // C++. For a double field the test is false and the value goes straight through.
        if (std::is_same_v<N, float> && !v.fitsFloat()) {
            r.error("expected a number within the float range (about 3.4e38 either way)");
            return false;
        }
        out = N(v.asNumber());
    }
    return true;
}

// The result decides whether the vector codecs below copy `out` into the field, so true has to
// mean that all n floats were written.
bool readFloats(float* out, size_t n, const Value& v, FieldReader& r, const char* what);
Value writeFloats(const float* in, size_t n);
}  // namespace detail

// The FieldOps the registry stores for a field type.
template <class T>
struct FieldTraits {
    static void read(void* f, const Value& v, FieldReader& r) {
        FieldCodec<T>::read(*static_cast<T*>(f), v, r);
    }
    static Value write(const void* f, FieldWriter& w) {
        return FieldCodec<T>::write(*static_cast<const T*>(f), w);
    }
    static void remap(void* f, const RefRemap& m) { FieldCodec<T>::remap(*static_cast<T*>(f), m); }
    // Picks the table's remap entry at compile time. Naming &remap only inside the HasRemap branch
    // matters: for other types the wrapper's body would not compile. A null entry means there is
    // nothing to remap, and callers must test for it.
    static constexpr auto remapFn() {
        using Fn = void (*)(void*, const RefRemap&);
        if constexpr (detail::HasRemap<T>)
            return Fn(&remap);
        else
            return Fn(nullptr);
    }
    static inline const FieldOps ops = {FieldCodec<T>::expected, &read, &write, remapFn()};
};

// ---- primary: numbers, enums and records; everything else must specialise ----
template <class T>
struct FieldCodec {
    // Turns a field type nobody has covered into one readable message, rather than a chain of
    // template errors from read and write.
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || detail::IsRecord<T>,
                  "this field type has no FieldCodec: specialise engine::FieldCodec<T>");
    // The order of the tests counts: bool is also an integral type, so it has to be picked out
    // first, here as well as in read and write.
    static constexpr const char* expected = std::is_same_v<T, bool> ? "a boolean"
                                            : std::is_enum_v<T>     ? "a name or a number"
                                            : detail::IsRecord<T>   ? "an object"
                                            : std::is_integral_v<T> ? "an integer"
                                                                    : "a number";
    static void read(T& f, const Value& v, FieldReader& r) {
        if constexpr (std::is_same_v<T, bool>) {
            if (v.isBool())
                f = v.asBool();
            else
                r.error(std::string("expected true or false, got ") + v.typeName());
        } else if constexpr (std::is_enum_v<T>) {
            readEnum(f, v, r);
        } else if constexpr (detail::IsRecord<T>) {
            readRecord(f, v, r);
        } else {
            detail::readNumber(f, v, r);
        }
    }
    static Value write(const T& f, FieldWriter& w) {
        if constexpr (std::is_same_v<T, bool>)
            return Value(f);
        else if constexpr (std::is_enum_v<T>)
            return writeEnum(f);
        else if constexpr (detail::IsRecord<T>)
            return writeRecord(f, w);
        else if constexpr (std::is_integral_v<T>)
            return Value(int64_t(f));
        else
            return Value(double(f));
    }
    // Limited to records so that HasRemap is false for numbers and enums. A record counts as
    // having a remap even if it holds no reference; the loop then finds only null entries and does
    // nothing.
    static void remap(T& f, const RefRemap& m) requires detail::IsRecord<T> {
        for (auto& field : T::staticRecord().fields)
            if (field.ops->remap) field.ops->remap(field.address(&f), m);
    }

private:
    static void readEnum(T& f, const Value& v, FieldReader& r) {
        using U = std::underlying_type_t<T>;
        // Compiled only for flag sets, so for a plain enum a list falls through to the "expected a
        // name or a number" error.
        if constexpr (EnumFlags<T>::value) {
            if (v.isArray()) {
                U bits{};
                for (size_t i = 0; i < v.size(); ++i) {
                    // Starts from zero for each item, so an item that fails to read adds no bits
                    // and the others still combine. With names for 1 and 4, a list of both gives
                    // 5; an empty list gives 0 and clears the field.
                    T one{};
                    r.pushPath("[" + std::to_string(i) + "]");
                    readEnum(one, v[i], r);
                    r.popPath();
                    bits = U(bits | U(one));
                }
                f = T(bits);
                return;
            }
        }
        // A number is checked only against the range of the underlying type, not against the named
        // values. This lets a value that writeEnum had to write as a number be read back.
        if (v.isNumber()) {
            U n{};
            if (detail::readNumber(n, v, r)) f = T(n);
            return;
        }
        if (!v.isString()) {
            r.error(std::string("expected a name or a number, got ") + v.typeName());
            return;
        }
        // Tests whether ENGINE_ENUM_NAMES was used for this enum; without it there is no list to
        // search, and only numbers are accepted. Names must match exactly, including case.
        if constexpr (requires { EnumNames<T>::list(); }) {
            for (auto& [value, name] : EnumNames<T>::list())
                if (v.asString() == name) {
                    f = value;
                    return;
                }
            // Built only once the search has failed, so that the message can show every accepted
            // name.
            std::string known;
            for (auto& [value, name] : EnumNames<T>::list())
                known += (known.empty() ? "" : ", ") + std::string(name);
            r.error("unknown value '" + v.asString() + "' (expected one of: " + known + ")");
        } else {
            r.error("this field takes a number");
        }
    }
    static Value writeEnum(const T& f) {
        if constexpr (EnumFlags<T>::value) return writeFlags(f);
        if constexpr (requires { EnumNames<T>::list(); }) {
            for (auto& [value, name] : EnumNames<T>::list())
                if (value == f) return Value(name);
        }
        // Reached when no name matches or the enum has no names; readEnum accepts the number in
        // return.
        return Value(int64_t(f));
    }
    // The single-bit names a flag set holds; a number when it holds bits without a name.
    static Value writeFlags(const T& f) {
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        // Collects the bits not yet covered by a name. It is unsigned so that the bit tests below
        // do not depend on the sign of the enum's underlying type.
        U left = U(f);
        Value names = Value::array();
        for (auto& [value, name] : EnumNames<T>::list()) {
            U bit = U(value);
            // A value with a single bit shares none with the value one below it: 4 & 3 is 0, but 6
            // & 5 is 4, so a name for a combination such as 6 is passed over. Zero is excluded
            // because it would pass the same test.
            if (bit != 0 && (bit & (bit - 1)) == 0 && (left & bit)) {
                names.push(Value(name));
                // Clearing the bit keeps a second name for the same bit out of the list.
                left = U(left & ~bit);
            }
        }
        // With names for 1 and 2, the value 3 becomes a list of two names, but 5 leaves 4 over and
        // is written as the number 5, so no bit is lost. Zero gives an empty list, which reads
        // back as zero.
        return left ? Value(int64_t(f)) : names;
    }
    static void readRecord(T& f, const Value& v, FieldReader& r) {
        if (!v.isObject()) {
            r.error(std::string("expected an object, got ") + v.typeName());
            return;
        }
        const RecordInfo& info = T::staticRecord();
        // Goes through the keys of the data, not the fields of the record, so a field that the
        // data leaves out keeps the value it already had.
        for (auto& [key, value] : v.members()) {
            const FieldInfo* field = info.findField(key);
            // Pushed before the field is checked, so that the unknown-field error also carries the
            // key in its path. Every push needs its pop, or later errors would name the wrong
            // place.
            r.pushPath("." + key);
            if (!field)
                r.error("unknown field '" + key + "' of " + info.name + info.fieldHint(key));
            else
                field->ops->read(field->address(&f), value, r);
            r.popPath();
        }
    }
    static Value writeRecord(const T& f, FieldWriter& w) {
        Value out = Value::object();
        // Writes every field, including those still at their defaults, in the order the record
        // lists them.
        for (auto& field : T::staticRecord().fields)
            out.set(field.name, field.ops->write(field.address(&f), w));
        return out;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* expected = "a string";
    static void read(std::string& f, const Value& v, FieldReader& r) {
        if (v.isString())
            f = v.asString();
        else
            r.error(std::string("expected a string, got ") + v.typeName());
    }
    static Value write(const std::string& f, FieldWriter&) { return Value(f); }
};

// Requires T to be exactly N packed floats, as its bytes are copied whole: 12 for Vector3. Reading
// goes through tmp so that a list which fails to read leaves the field as it was.
#define ENGINE_FLOATS_CODEC_(T, N, WHAT)                                                  \
    template <>                                                                           \
    struct FieldCodec<T> {                                                                \
        static constexpr const char* expected = WHAT;                                     \
        static void read(T& f, const Value& v, FieldReader& r) {                          \
            float tmp[N];                                                                 \
            if (detail::readFloats(tmp, N, v, r, WHAT)) std::memcpy(&f, tmp, sizeof tmp); \
        }                                                                                 \
        static Value write(const T& f, FieldWriter&) {                                    \
            float tmp[N];                                                                 \
            std::memcpy(tmp, &f, sizeof tmp);                                             \
            return detail::writeFloats(tmp, N);                                           \
        }                                                                                 \
    };
ENGINE_FLOATS_CODEC_(Vector2, 2, "a list of 2 numbers")
ENGINE_FLOATS_CODEC_(Vector3, 3, "a list of 3 numbers")
ENGINE_FLOATS_CODEC_(Vector4, 4, "a list of 4 numbers")
#undef ENGINE_FLOATS_CODEC_

// Euler angles in degrees [x, y, z], or [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static constexpr const char* expected = "a list of 3 angles or 4 numbers";
    static void read(Quaternion& f, const Value& v, FieldReader& r);
    static Value write(const Quaternion& f, FieldWriter&);
};

// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static constexpr const char* expected = "a colour";
    static void read(Color& f, const Value& v, FieldReader& r);
    static Value write(const Color& f, FieldWriter&);
};

// A layer name, a list of names, or a number.
template <>
struct FieldCodec<LayerMask> {
    static constexpr const char* expected = "layer names or a number";
    static void read(LayerMask& f, const Value& v, FieldReader& r);
    static Value write(const LayerMask& f, FieldWriter&);
};

// {"keys": [[time, value, inTangent, outTangent], ...]} or just the list of keys.
template <>
struct FieldCodec<AnimationCurve> {
    static constexpr const char* expected = "a curve";
    static void read(AnimationCurve& f, const Value& v, FieldReader& r);
    static Value write(const AnimationCurve& f, FieldWriter&);
};

// [{"target": {"ref": PATH, "component"?: TYPE}, "op": NAME, "arg"?: VALUE}, ...]
template <>
struct FieldCodec<LevelEvent> {
    static constexpr const char* expected = "a list of listeners";
    static void read(LevelEvent& f, const Value& v, FieldReader& r);
    static Value write(const LevelEvent& f, FieldWriter& w);
    static void remap(LevelEvent& f, const RefRemap& m);
};

// [items] the longest list a field takes from level data: every item is built and kept.
constexpr size_t kMaxListItems = 100000;

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* expected = "a list";
    // Elements may hand out their own addresses for references that resolve later, so the vector
    // must not grow, shrink or be replaced between this call and that moment.
    static void read(std::vector<T>& f, const Value& v, FieldReader& r) {
        if (!v.isArray()) {
            r.error(std::string("expected a list, got ") + v.typeName());
            return;
        }
        // Tested before anything is cleared or allocated: a list of 100000 items is taken, one of
        // 100001 is reported and the field keeps its old content.
        if (v.size() > kMaxListItems) {
            r.error("a list of at most " + std::to_string(kMaxListItems) + " items, got " +
                    std::to_string(v.size()));
            return;
        }
        // Without this, resize would keep the existing elements, and a record element whose data
        // omits a field would show the value from the earlier list instead of the default.
        f.clear();
        f.resize(v.size());  // references resolve later into these very elements
        for (size_t i = 0; i < v.size(); ++i) {
            r.pushPath("[" + std::to_string(i) + "]");
            FieldCodec<T>::read(f[i], v[i], r);
            r.popPath();
        }
    }
    static Value write(const std::vector<T>& f, FieldWriter& w) {
        Value out = Value::array();
        for (auto& e : f) out.push(FieldCodec<T>::write(e, w));
        return out;
    }
    // The constraint passes the question on to the element type, so FieldOps::remap stays null for
    // lists that can hold no reference.
    static void remap(std::vector<T>& f, const RefRemap& m) requires detail::HasRemap<T> {
        for (auto& e : f) FieldCodec<T>::remap(e, m);
    }
};
// std::vector<bool> packs bits; level data rarely needs it, so it reads like any list.
template <>
struct FieldCodec<std::vector<bool>> {
    static constexpr const char* expected = "a list of booleans";
    // The general version would not compile here: f[i] yields a proxy object, not the bool& that
    // the codec for bool takes.
    static void read(std::vector<bool>& f, const Value& v, FieldReader& r);
    static Value write(const std::vector<bool>& f, FieldWriter&);
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static constexpr const char* expected = "a list";
    static void read(std::array<T, N>& f, const Value& v, FieldReader& r) {
        // The length must match exactly; a shorter list is refused rather than filled up, and the
        // array stays unchanged.
        if (!v.isArray() || v.size() != N) {
            r.error(
                "expected a list of " + std::to_string(N) + " items, got " +
                (v.isArray() ? std::to_string(v.size()) + " items" : std::string(v.typeName())));
            return;
        }
        // Elements are read over their present values, with no reset as in the vector codec, so
        // one that fails to read keeps what it held.
        for (size_t i = 0; i < N; ++i) {
            r.pushPath("[" + std::to_string(i) + "]");
            FieldCodec<T>::read(f[i], v[i], r);
            r.popPath();
        }
    }
    static Value write(const std::array<T, N>& f, FieldWriter& w) {
        Value out = Value::array();
        for (auto& e : f) out.push(FieldCodec<T>::write(e, w));
        return out;
    }
    static void remap(std::array<T, N>& f, const RefRemap& m) requires detail::HasRemap<T> {
        for (auto& e : f) FieldCodec<T>::remap(e, m);
    }
};

// ---- references ----
namespace detail {
// Finds what a reference to `go` means for a field of type T; `named` is the component type asked
// for, or null, and `go` must not be null. A GameObject field with a named type gets null, as a
// component cannot be stored in it.
template <class T>
Object* pickTarget(GameObject* go, const TypeInfo* named) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        if (!named) return go;
    }
    if constexpr (std::is_same_v<T, Transform>) {
        if (!named) return go->transform();
    }
    // An Object field comes here only with a named type, and may then hold any component of that
    // type.
    if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, Object>) {
        for (auto& c : go->components()) {
            // Both tests must pass: the component is of the named type, if there is one, and it
            // converts to T. The first match in component order wins.
            if (named && !c->type().isA(*named)) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}
template <class T>
const char* refWants() {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>)
        return "an object";
    else if constexpr (std::is_same_v<T, Transform>)
        return "a Transform";
    else if constexpr (requires { T::staticType(); }) {
        // Static because the caller keeps only the pointer in a request that is used later; a
        // local string would leave it dangling.
        static const std::string s = "a " + T::staticType().name + " component";
        return s.c_str();
    } else
        return "a matching component";
}
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool isAsset = std::is_base_of_v<Asset, T>;
    static constexpr const char* expected = isAsset ? "an asset name" : "a reference";
    static void read(Ref<T>& f, const Value& v, FieldReader& r) {
        // Emptied first, so that null, an error or a reference still waiting for its target never
        // leaves the old one in place.
        f.reset();
        if (v.isNull()) return;
        if constexpr (isAsset) {
            if (!v.isString()) {
                r.error(std::string("expected an asset name, got ") + v.typeName());
                return;
            }
            // The static_cast relies on every asset loaded under T::assetKind() really being a T.
            f = static_cast<T*>(r.loadAsset(T::assetKind(), v.asString()));
        } else {
            // Only GameObject fields may name a template. The return below is taken even after an
            // error, so that the value is not also treated as a scene reference.
            if constexpr (std::is_same_v<T, GameObject>) {
                if (const Value* p = v.find("prefab")) {
                    if (p->isString())
                        f = r.loadPrefab(p->asString());
                    else
                        r.error("expected a template name after \"prefab\"");
                    return;
                }
            }
            // Scene targets may not exist yet while fields are being read, so the request carries
            // all that is needed to finish later: where to store, how to choose and what to call
            // it in errors.
            RefRequest req;
            req.field = &f;
            // Restores the type lost behind the void pointer. The dynamic_cast yields null for a
            // target of another type, which leaves the field empty instead of wrongly typed.
            req.assign = [](void* field, Object* target) {
                *static_cast<Ref<T>*>(field) = static_cast<T*>(dynamic_cast<T*>(target));
            };
            req.pick = &detail::pickTarget<T>;
            req.wants = detail::refWants<T>();
            r.deferRef(v, req);
        }
    }
    static Value write(const Ref<T>& f, FieldWriter& w) {
        if constexpr (isAsset) {
            T* a = f.get();
            return a ? Value(a->assetName) : Value();
        } else {
            return w.refValue(f.get());
        }
    }
    // Asset references have no remap, so a copied object goes on sharing the asset of its
    // original. Scene references are replaced by what the map returns, and become empty if that is
    // not a T.
    static void remap(Ref<T>& f, const RefRemap& m) requires(!isAsset) {
        if (T* t = f.get()) f = static_cast<T*>(dynamic_cast<T*>(m.map(t)));
    }
};

}  // namespace engine
