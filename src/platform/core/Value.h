#pragma once
// A plain tree of data values: what level data, dumps and the preferences file are made of.
// Parsing and printing JSON live in Json.h; this header has no third-party code.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;  // keeps document order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(double(f)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    static Value array() {
        Value v;
        v.v_ = Array{};
        return v;
    }
    static Value object() {
        Value v;
        v.v_ = Object{};
        return v;
    }

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Float; }
    // A number a float holds: finite and within its range (1e39 would load as infinity).
    bool fitsFloat() const {
        return isNumber() && asNumber() >= -3.4028234663852886e38 &&
               asNumber() <= 3.4028234663852886e38;
    }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool asBool() const { return std::get<bool>(v_); }
    int64_t asInt() const {
        return isInt() ? std::get<int64_t>(v_) : int64_t(std::get<double>(v_));
    }
    double asNumber() const {
        return isInt() ? double(std::get<int64_t>(v_)) : std::get<double>(v_);
    }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Array& items() const { return std::get<Array>(v_); }
    Array& items() { return std::get<Array>(v_); }
    const Object& members() const { return std::get<Object>(v_); }
    Object& members() { return std::get<Object>(v_); }

    size_t size() const {
        if (isArray()) return items().size();
        if (isObject()) return members().size();
        return 0;
    }
    const Value& operator[](size_t i) const { return items()[i]; }

    // Object member by key, or nullptr when absent (or when this is not an object).
    const Value* find(std::string_view key) const {
        if (!isObject()) return nullptr;
        for (auto& m : members())
            if (m.first == key) return &m.second;
        return nullptr;
    }
    // Sets (or adds, at the end) an object member; turns a null value into an object.
    Value& set(std::string_view key, Value v) {
        if (isNull()) v_ = Object{};
        for (auto& m : members())
            if (m.first == key) return m.second = std::move(v);
        members().emplace_back(std::string(key), std::move(v));
        return members().back().second;
    }
    Value& push(Value v) {
        if (isNull()) v_ = Array{};
        items().push_back(std::move(v));
        return items().back();
    }

    // A short name of the type for error messages: "a number", "a string", ...
    const char* typeName() const;

    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> v_;
};

}  // namespace engine
