#pragma once
// The type registry: every component type registers once, with its true name, a factory, its
// fields and its operations. Level data, messages, Instantiate and the dump all go through it.
//
//   class KeyDoorOpen : public engine::Behaviour {
//       ...
//       ENGINE_REFLECT(KeyDoorOpen, FIELDS(DoorClose, volume, dclosed), OPS(doorkey, opendoor))
//   };
//
// Parts of ENGINE_REFLECT: FIELDS(m...), FIELD_AS(m, "true name"), OPS(f...), OP_AS(f, "name"),
// BASE(RegisteredBase) when the class derives from another registered game class (the base is
// found without it; written, it must be the nearest registered base). An operation takes no,
// one or several arguments, each a bool, integer, enum, number, string, or an object or
// component (a pointer or a Ref).
// ENGINE_REFLECT_AS(CppName, "True-Name", ...) keeps a name that is not a C++ identifier.
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Macros.h"
#include "platform/core/OpArg.h"
#include "platform/core/Value.h"

namespace engine {

class Object;
class Component;
class GameObject;
struct TypeInfo;
struct RecordInfo;
struct Co;

// ---- what field readers and writers talk to (the level-data loader implements them) ----

// A reference in level data is resolved only after every object of the file exists.
struct RefRequest {
    void* field = nullptr;
    void (*assign)(void* field, Object* target) = nullptr;
    // Picks the referenced thing on the target object: the object itself, its transform, or a
    // component (of the type named in the data when `named` is set). Null when none fits.
    Object* (*pick)(GameObject* target, const TypeInfo* named) = nullptr;
    const char* wants = "an object";  // for messages: "a Transform", "a AudioSource component"
    // Optional check once assigned: an error text, or empty when the target suits.
    std::string (*check)(void* field, Object* target) = nullptr;
};

class FieldReader {
public:
    virtual ~FieldReader() = default;
    // Reports a fault of the field being read; the reader adds file, object and field path.
    virtual void error(std::string_view message) = 0;
    virtual void pushPath(std::string_view segment) = 0;  // ".name" or "[3]"
    virtual void popPath() = 0;
    // Object or component reference: {"ref": "a/b"} or {"ref": "a/b", "component": "Type"}.
    virtual void deferRef(const Value& v, const RefRequest& request) = 0;
    // {"prefab": "NAME"}: the template, or nullptr after an error.
    virtual GameObject* loadPrefab(std::string_view name) = 0;
    // An asset by name for the given kind, or nullptr after an error.
    virtual Object* loadAsset(const struct AssetKind& kind, std::string_view name) = 0;
};

class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    // How a referenced object is written: its path from the scene root, or null.
    virtual Value refValue(const Object* target) = 0;
};

// Maps references into a copied tree onto the copy; anything else maps to itself.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual Object* map(Object* original) const = 0;
};

// Type-erased handling of one C++ field type; one static instance per type (FieldTraits.h).
struct FieldOps {
    const char* expected;  // "a number", "a list", ... for messages
    void (*read)(void* field, const Value& v, FieldReader& r);
    Value (*write)(const void* field, FieldWriter& w);
    void (*remap)(void* field, const RefRemap& m);  // nullptr when the type holds no reference
};

struct FieldInfo {
    std::string name;
    const FieldOps* ops = nullptr;
    size_t offset = 0;              // member fields
    void* staticAddress = nullptr;  // class-wide fields
    bool isStatic() const { return staticAddress != nullptr; }
    void* address(void* object) const {
        return staticAddress ? staticAddress : static_cast<char*>(object) + offset;
    }
    const void* address(const void* object) const {
        return staticAddress ? staticAddress : static_cast<const char*>(object) + offset;
    }
};

// One parameter of an operation called by name.
struct OpParam {
    OpArg::Kind kind = OpArg::Kind::None;
    // Object parameters: what the operation takes from the object it is given (that object, its
    // GameObject, or the first component of the wanted type on it), or null when nothing fits.
    Object* (*pick)(Object* given) = nullptr;
    std::string (*wants)() = nullptr;  // for messages: "an object", "a UIImage component"
};

struct OpInfo {
    std::string name;
    std::vector<OpParam> params;
    bool startsSequence = false;  // returns a timed sequence: calling it by name starts it
    // Calls the operation on `target` (a component of the owning type, or a GameObject).
    void (*call)(Object* target, OpArgs args) = nullptr;
};

// Lifecycle hooks a type overrides; only those get per-frame dispatch, and physics gathers
// contacts and trigger overlaps only for objects with a behaviour that hears of them.
enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookGUI = 1u << 3,
    kHookCollision = 1u << 4,  // OnCollisionEnter, Stay or Exit
    kHookTrigger = 1u << 5,    // OnTriggerEnter, Stay or Exit
};

struct TypeInfo {
    std::string name;  // true name, as level data writes it
    std::string cppName;
    const TypeInfo* base = nullptr;  // registered base, if any
    Component* (*create)() = nullptr;
    Component* (*clone)(const Component& original) = nullptr;
    bool (*isInstance)(const Component* c) = nullptr;
    unsigned hooks = 0;
    bool singleInstance = false;    // Transform: one per object, cannot be added
    std::vector<FieldInfo> fields;  // own fields only
    std::vector<OpInfo> ops;        // own operations only

    const FieldInfo* findField(std::string_view n) const;
    const OpInfo* findOp(std::string_view n) const;
    // This type or one derived from it; a walk up the registered bases, so component lookups
    // need no dynamic_cast.
    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // " (did you mean 'NAME'?)" for the field of this type nearest to an unknown one, or empty.
    std::string fieldHint(std::string_view unknown) const;
    // Own and inherited fields, base first.
    std::vector<const FieldInfo*> allFields() const;
};

// Plain records nested in fields (a battery, a message target): fields only.
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view n) const;
    std::string fieldHint(std::string_view unknown) const;
};

class Registry {
public:
    static const TypeInfo* find(std::string_view name);
    // " (did you mean 'NAME'?)" for the registered type nearest to an unknown name, or empty.
    static std::string typeHint(std::string_view unknown);
    static const std::vector<const TypeInfo*>& all();
    // The built-in operations on objects (SetActive, ...).
    static const std::vector<OpInfo>& objectOps();
    static const OpInfo* findObjectOp(std::string_view name);
    static void addObjectOp(OpInfo op);

    static void add(const TypeInfo* type);  // a second type with the same name is a fatal error
};

// ---------------------------------------------------------------------------------------
namespace detail {

template <class T, class M, class C>
size_t memberOffset(M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field does not belong to this class");
    alignas(T) static unsigned char probe[sizeof(T)];
    T* p = reinterpret_cast<T*>(probe);
    return size_t(reinterpret_cast<char*>(&(p->*member)) - reinterpret_cast<char*>(p));
}

template <class F>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr size_t arity = sizeof...(A);
};

template <class A>
constexpr OpArg::Kind argKind() {
    if constexpr (std::is_void_v<A>)
        return OpArg::Kind::None;
    else if constexpr (std::is_same_v<A, bool>)
        return OpArg::Kind::Bool;
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
        return OpArg::Kind::Int;
    else if constexpr (std::is_floating_point_v<A>)
        return OpArg::Kind::Float;
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
        return OpArg::Kind::String;
    else
        return OpArg::Kind::Object;
}

// What an object parameter of type T takes from the object it is given (Registry.cpp does the
// looking): the object itself, its GameObject, or a component of T on it.
Object* gameObjectOf(Object* given);  // the GameObject, as an Object
Object* componentOn(Object* given, bool (*isWanted)(const Object*));
std::string componentWanted(const TypeInfo* type);  // "a UIImage component"
template <class T>
bool isInstance(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}
template <class T>
Object* pickAs(Object* given) {
    if constexpr (std::is_same_v<T, Object>)
        return given;
    else if constexpr (std::is_same_v<T, GameObject>)
        return gameObjectOf(given);
    else
        return componentOn(given, &isInstance<T>);
}
template <class T>
std::string wantsAs() {
    if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, GameObject>)
        return "an object";
    else if constexpr (requires { T::staticType(); })
        return componentWanted(&T::staticType());
    else
        return componentWanted(nullptr);
}
// The class an object parameter points to: T of T*, const T* and Ref<T>.
template <class A>
struct Pointee {
    using type = typename A::element_type;
};
template <class T>
struct Pointee<T*> {
    using type = std::remove_const_t<T>;
};

template <class A>
OpParam paramOf() {
    OpParam p{argKind<A>()};
    if constexpr (argKind<A>() == OpArg::Kind::Object) {
        p.pick = &pickAs<typename Pointee<A>::type>;
        p.wants = &wantsAs<typename Pointee<A>::type>;
    }
    return p;
}
template <class Tuple, size_t... I>
std::vector<OpParam> paramsOf(std::index_sequence<I...>) {
    return {paramOf<std::tuple_element_t<I, Tuple>>()...};
}

template <class A>
A convertArg(const OpArg& a) {
    if constexpr (std::is_same_v<A, bool>)
        return a.toBool();
    else if constexpr (std::is_enum_v<A>)
        return A(a.toInt());
    else if constexpr (std::is_integral_v<A>)
        return A(a.toInt());
    else if constexpr (std::is_floating_point_v<A>)
        return A(a.toFloat());
    else if constexpr (std::is_same_v<A, std::string>)
        return a.toString();
    else {
        using T = typename Pointee<A>::type;
        auto* picked = dynamic_cast<T*>(pickAs<T>(a.toObject()));
        if constexpr (std::is_pointer_v<A>)
            return picked;
        else
            return A(picked);  // Ref<T>
    }
}

// Starting a sequence by name needs the component's scheduler; defined in Component.cpp.
void startSequenceFromOp(Object* target, Co&& co, const char* name);

template <auto Fn, size_t... I>
void callWith(Object* target, OpArgs args, std::index_sequence<I...>) {
    using Info = MemberFn<decltype(Fn)>;
    using Args = typename Info::Args;
    auto* self = dynamic_cast<typename Info::Class*>(target);
    if (!self) return;
    if constexpr (std::is_same_v<typename Info::Result, Co>)
        startSequenceFromOp(
            target, (self->*Fn)(convertArg<std::tuple_element_t<I, Args>>(argAt(args, I))...),
            nullptr);
    else
        (self->*Fn)(convertArg<std::tuple_element_t<I, Args>>(argAt(args, I))...);
    (void)args;
}
template <auto Fn>
void callOp(Object* target, OpArgs args) {
    callWith<Fn>(target, args, std::make_index_sequence<MemberFn<decltype(Fn)>::arity>());
}

// A registered class runs ENGINE_REFLECT itself; a class that only inherits a registration is
// not one, and has the TypeInfo of its registered base.
template <class T, class = void>
struct RegisteredSelf {
    using type = void;
};
template <class T>
struct RegisteredSelf<T, std::void_t<typename T::EngineRegistered_>> {
    using type = typename T::EngineRegistered_;
};
template <class T>
inline constexpr bool isRegistered = std::is_same_v<typename RegisteredSelf<T>::type, T>;

// The nearest registered base of T (void when none), through the hidden friend that
// ENGINE_REFLECT gives every registered class: overload resolution prefers the most derived
// base, and T's own overload steps aside.
template <class T, class = void>
struct RegisteredBase {
    using type = void;
};
template <class T>
struct RegisteredBase<T, std::void_t<decltype(engineRegisteredBase_(std::declval<const T*>(),
                                                                    std::declval<const T*>()))>> {
    using type = typename decltype(engineRegisteredBase_(std::declval<const T*>(),
                                                         std::declval<const T*>()))::type;
};

}  // namespace detail

template <class T>
struct FieldTraits;  // FieldTraits.h

template <class T>
class TypeBuilder {
public:
    TypeBuilder(std::vector<FieldInfo>& fields, std::vector<OpInfo>& ops)
        : fields_(fields), ops_(ops) {}

    template <class M, class C>
    TypeBuilder& field(const char* name, M C::*member) {
        fields_.push_back({name, &FieldTraits<M>::ops, detail::memberOffset<T>(member), nullptr});
        return *this;
    }
    template <class M>
    TypeBuilder& field(const char* name, M* classWide) {
        fields_.push_back({name, &FieldTraits<M>::ops, 0, classWide});
        return *this;
    }
    template <auto Fn>
    TypeBuilder& op(const char* name) {
        using Info = detail::MemberFn<decltype(Fn)>;
        ops_.push_back(
            {name, detail::paramsOf<typename Info::Args>(std::make_index_sequence<Info::arity>()),
             std::is_same_v<typename Info::Result, Co>, &detail::callOp<Fn>});
        return *this;
    }
    // The base is found by itself (detail::RegisteredBase); BASE(B) states it for the reader
    // and must name the same class.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_same_v<B, typename detail::RegisteredBase<T>::type>,
                      "BASE names a class that is not the nearest registered base");
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
    std::vector<OpInfo>& ops_;
};

namespace detail {
template <class T>
unsigned hookBits();  // Component.h
template <class T>
const TypeInfo& buildType(const char* name, const char* cppName,
                          void (*reflect)(TypeBuilder<T>&));  // Component.h
template <class T>
const RecordInfo& buildRecord(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static RecordInfo info;
    static std::vector<OpInfo> noOps;  // records have no operations
    info.name = name;
    TypeBuilder<T> b(info.fields, noOps);
    reflect(b);
    return info;
}
template <class T>
struct AutoRegister {
    AutoRegister() { Registry::add(&T::staticType()); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_FIELD_ONE_(m) .field(#m, &Self::m)
#define FIELDS(...) ENGINE_FOR_EACH(ENGINE_FIELD_ONE_, __VA_ARGS__)
#define FIELD_AS(m, name) .field(name, &Self::m)
#define ENGINE_OP_ONE_(f) .template op<&Self::f>(#f)
#define OPS(...) ENGINE_FOR_EACH(ENGINE_OP_ONE_, __VA_ARGS__)
#define OP_AS(f, name) .template op<&Self::f>(name)
#define BASE(B) .template base<B>()

#define ENGINE_REFLECT(Type, ...) ENGINE_REFLECT_AS(Type, #Type, __VA_ARGS__)
#define ENGINE_REFLECT_AS(Type, Name, ...)                                         \
public:                                                                            \
    static const ::engine::TypeInfo& staticType() {                                \
        static const ::engine::TypeInfo& t =                                       \
            ::engine::detail::buildType<Type>(Name, #Type, &Type::engineReflect_); \
        return t;                                                                  \
    }                                                                              \
    const ::engine::TypeInfo& type() const override {                              \
        return staticType();                                                       \
    }                                                                              \
    static void engineReflect_([[maybe_unused]] ::engine::TypeBuilder<Type>& b) {  \
        using Self [[maybe_unused]] = Type;                                        \
        static_cast<void>(b ENGINE_JOIN(__VA_ARGS__));                             \
    }                                                                              \
    using EngineRegistered_ = Type;                                                \
    template <class D, class = std::enable_if_t<!std::is_same_v<D, const Type>>>   \
    friend std::type_identity<Type> engineRegisteredBase_(const Type*, D*) {       \
        return {};                                                                 \
    }                                                                              \
    static inline const ::engine::detail::AutoRegister<Type> engineAutoRegister_{};

// A plain record used as a field type: ENGINE_RECORD(Battery, FIELDS(charge, capacity)).
#define ENGINE_RECORD(Type, ...) ENGINE_RECORD_AS(Type, #Type, __VA_ARGS__)
#define ENGINE_RECORD_AS(Type, Name, ...)                                         \
public:                                                                           \
    static const ::engine::RecordInfo& staticRecord() {                           \
        static const ::engine::RecordInfo& r =                                    \
            ::engine::detail::buildRecord<Type>(Name, &Type::engineReflect_);     \
        return r;                                                                 \
    }                                                                             \
    static void engineReflect_([[maybe_unused]] ::engine::TypeBuilder<Type>& b) { \
        using Self [[maybe_unused]] = Type;                                       \
        static_cast<void>(b ENGINE_JOIN(__VA_ARGS__));                            \
    }
