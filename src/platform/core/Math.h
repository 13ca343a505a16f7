#pragma once
// Scalars, vectors, quaternions and 4x4 matrices for game code.
//
// Conventions, fixed for the whole game:
// - left-handed axes: x right, y up, z forward;
// - angles are degrees at every public function (radians only in Mathf::Sin/Cos/...);
// - a positive rotation turns clockwise as seen from the tip of its axis looking back at the
//   origin: +90 about +y takes forward to right, about +x forward to down, about +z right to up;
// - Euler angles (x, y, z) apply z first, then x, then y: q = qy * qx * qz;
// - vector == is exact; Quaternion == means "the same rotation" within float noise.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/core/Noise.h"

namespace engine {

namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal): "anything above zero".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

// Min/Max/Clamp take mixed int and float arguments and return their common type, so
// Clamp(speed, 0, 10) is a float clamp and Clamp(index, 0, 3) stays an int.
template <Arithmetic A, Arithmetic B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) < T(b) ? T(a) : T(b);
}
template <Arithmetic A, Arithmetic B, Arithmetic... Rest>
constexpr auto Min(A a, B b, Rest... rest) {
    return Min(Min(a, b), rest...);
}
template <Arithmetic A, Arithmetic B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) > T(b) ? T(a) : T(b);
}
template <Arithmetic A, Arithmetic B, Arithmetic... Rest>
constexpr auto Max(A a, B b, Rest... rest) {
    return Max(Max(a, b), rest...);
}
template <Arithmetic V, Arithmetic L, Arithmetic H>
constexpr std::common_type_t<V, L, H> Clamp(V value, L lo, H hi) {
    using T = std::common_type_t<V, L, H>;
    return T(value) < T(lo) ? T(lo) : (T(value) > T(hi) ? T(hi) : T(value));
}
template <Arithmetic T>
constexpr T Abs(T v) {
    return v < T(0) ? -v : v;
}

constexpr float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
// Equal within a relative 1e-6 (or a few denormals near zero).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float p) {
    return std::exp(p);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log(float f, float base) {
    return std::log(f) / std::log(base);
}
inline float Log10(float f) {
    return std::log10(f);
}
// Trigonometry is in radians, as in <cmath>; multiply by Deg2Rad first.
inline float Sin(float rad) {
    return std::sin(rad);
}
inline float Cos(float rad) {
    return std::cos(rad);
}
inline float Tan(float rad) {
    return std::tan(rad);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}

inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}
// Halves go to the even neighbour: Round(0.5) == 0, Round(1.5) == 2.
inline float Round(float f) {
    return std::nearbyint(f);
}
// The *ToInt functions saturate at the int range; NaN gives 0.
int FloorToInt(float f);
int CeilToInt(float f);
int RoundToInt(float f);

// t wrapped into [0, length); length <= 0 gives 0.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
// Lerp of angles in degrees that takes the short way round (350 -> 10 passes through 0).
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// Steps current towards target by at most maxDelta; never overshoots.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// MoveTowards for angles in degrees, the short way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}
// Hermite ease between from and to; t is clamped to 0..1.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Critically damped spring towards target that reaches it in about smoothTime seconds
// (clamped to >= 0.0001) without overshooting. velocity [units/s] is the caller's state.
// maxSpeed [units/s] caps the chase speed (Infinity for none); dt [s] <= 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt);

// PerlinNoise(x, y) is declared in Noise.h.

}  // namespace Mathf

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static const Vector2 zero, one, up, down, left, right;

    // Index 0..1; anything else is a programming error.
    float& operator[](int i);
    float operator[](int i) const;
    Vector2& operator+=(Vector2 o);
    Vector2& operator-=(Vector2 o);
    Vector2& operator*=(float s);
    Vector2& operator/=(float s);

    void Set(float nx, float ny) { x = nx, y = ny; }
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const;  // zero (or tiny) stays zero
    void Normalize();

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b);
    static constexpr Vector2 Max(Vector2 a, Vector2 b);
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }  // 90 deg left
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    static float Angle(Vector2 from, Vector2 to);  // degrees, 0..180; 0 if either is zero
    // Angle, positive when to is counter-clockwise from from (x right, y up).
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float dt);
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Vector2 <-> Vector3 convert implicitly: z becomes 0 / is dropped.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector3 zero, one, up, down, left, right, forward, back;

    float& operator[](int i);  // index 0..2
    float operator[](int i) const;
    Vector3& operator+=(Vector3 o);
    Vector3& operator-=(Vector3 o);
    Vector3& operator*=(float s);
    Vector3& operator/=(float s);

    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const;  // zero (or tiny) stays zero
    void Normalize();

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; on these axes Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b);
    static constexpr Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);  // zero normal gives zero
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);  // normal must be unit length
    static float Angle(Vector3 from, Vector3 to);  // degrees, 0..180; 0 if either is zero
    // Angle signed by the turn about axis: SignedAngle(forward, right, up) == +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float dt);
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Vector3 -> Vector4 takes w = 0 (a direction); use Vector4(v.x, v.y, v.z, 1) for a point.
    constexpr Vector4(Vector3 v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}
    constexpr operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one;

    float& operator[](int i);  // index 0..3
    float operator[](int i) const;
    Vector4& operator+=(Vector4 o);
    Vector4& operator-=(Vector4 o);
    Vector4& operator*=(float s);
    Vector4& operator/=(float s);

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const;

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

// ---- vector operators ----

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, Vector4 a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// ---- operations shared by every vector size ----
namespace detail {

template <class V>
float vecLength(V v) {
    return std::sqrt(V::Dot(v, v));
}
template <class V>
V vecNormalized(V v) {
    float len = vecLength(v);
    return len > 1e-5f ? v / len : V{};
}
template <class V>
V vecMoveTowards(V current, V target, float maxDelta) {
    V diff = target - current;
    float sqrDist = V::Dot(diff, diff);
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    return current + diff / std::sqrt(sqrDist) * maxDelta;
}
template <class V>
V vecClampLength(V v, float maxLength) {
    float sqrLen = V::Dot(v, v);
    if (sqrLen <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLen) * maxLength;
}
template <class V>
float vecAngleDegrees(V from, V to) {
    double denom = std::sqrt(double(V::Dot(from, from)) * double(V::Dot(to, to)));
    if (denom < 1e-15) return 0.0f;
    double c = double(V::Dot(from, to)) / denom;
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    return float(std::acos(c) * (180.0 / 3.14159265358979323846));
}
// Picks a component by index through member pointers; out of range is a programming error
// (asserted, and clamped to the last component when asserts are off).
template <class V, class... Members>
constexpr float V::*component(int i, Members... members) {
    float V::*all[] = {members...};
    constexpr int n = int(sizeof...(Members));
    assert(i >= 0 && i < n && "vector index out of range");
    return all[i < 0 ? 0 : (i >= n ? n - 1 : i)];
}

}  // namespace detail

// ---- Vector2 members ----

inline float& Vector2::operator[](int i) {
    return this->*detail::component<Vector2>(i, &Vector2::x, &Vector2::y);
}
inline float Vector2::operator[](int i) const {
    return this->*detail::component<Vector2>(i, &Vector2::x, &Vector2::y);
}
inline Vector2& Vector2::operator+=(Vector2 o) {
    return *this = *this + o;
}
inline Vector2& Vector2::operator-=(Vector2 o) {
    return *this = *this - o;
}
inline Vector2& Vector2::operator*=(float s) {
    return *this = *this * s;
}
inline Vector2& Vector2::operator/=(float s) {
    return *this = *this / s;
}
inline Vector2 Vector2::normalized() const {
    return detail::vecNormalized(*this);
}
inline void Vector2::Normalize() {
    *this = normalized();
}
constexpr Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}
constexpr Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}
inline float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
inline Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return detail::vecMoveTowards(current, target, maxDistanceDelta);
}
inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return detail::vecClampLength(v, maxLength);
}
inline Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
inline float Vector2::Angle(Vector2 from, Vector2 to) {
    return detail::vecAngleDegrees(from, to);
}
inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

// ---- Vector3 members ----

inline float& Vector3::operator[](int i) {
    return this->*detail::component<Vector3>(i, &Vector3::x, &Vector3::y, &Vector3::z);
}
inline float Vector3::operator[](int i) const {
    return this->*detail::component<Vector3>(i, &Vector3::x, &Vector3::y, &Vector3::z);
}
inline Vector3& Vector3::operator+=(Vector3 o) {
    return *this = *this + o;
}
inline Vector3& Vector3::operator-=(Vector3 o) {
    return *this = *this - o;
}
inline Vector3& Vector3::operator*=(float s) {
    return *this = *this * s;
}
inline Vector3& Vector3::operator/=(float s) {
    return *this = *this / s;
}
inline Vector3 Vector3::normalized() const {
    return detail::vecNormalized(*this);
}
inline void Vector3::Normalize() {
    *this = normalized();
}
constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}
inline float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
inline Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return detail::vecMoveTowards(current, target, maxDistanceDelta);
}
inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return detail::vecClampLength(v, maxLength);
}
inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrLen = Dot(onNormal, onNormal);
    if (sqrLen < 1e-15f) return zero;
    return onNormal * (Dot(v, onNormal) / sqrLen);
}
inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}
inline Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
inline float Vector3::Angle(Vector3 from, Vector3 to) {
    return detail::vecAngleDegrees(from, to);
}
inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// ---- Vector4 members ----

inline float& Vector4::operator[](int i) {
    return this->*detail::component<Vector4>(i, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w);
}
inline float Vector4::operator[](int i) const {
    return this->*detail::component<Vector4>(i, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w);
}
inline Vector4& Vector4::operator+=(Vector4 o) {
    return *this = *this + o;
}
inline Vector4& Vector4::operator-=(Vector4 o) {
    return *this = *this - o;
}
inline Vector4& Vector4::operator*=(float s) {
    return *this = *this * s;
}
inline Vector4& Vector4::operator/=(float s) {
    return *this = *this / s;
}
inline Vector4 Vector4::normalized() const {
    return detail::vecNormalized(*this);
}
inline float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}
inline Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * t;
}
inline Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return detail::vecMoveTowards(current, target, maxDistanceDelta);
}

// ---- Quaternion ----

// A rotation. Default-constructed it is the identity (not the all-zero quaternion).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Degrees; z is applied first, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles that rebuild this rotation, each in [0, 360). At x = 90 or 270 (where
    // y and z turn about the same axis) z is reported as 0.
    Vector3 eulerAngles() const;
    // Turn of angleDeg about axis (any length; zero gives identity).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;  // angle 0..360, unit axis
    // The rotation whose +z is forward and whose +y is as close to up as possible. A zero
    // forward gives identity; an up parallel to forward is ignored (shortest turn from +z).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    // The shortest rotation taking direction from to direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);  // identity for the zero quaternion
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b);  // degrees between them, 0..180
    // Spherical interpolation along the short way; Slerp clamps t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component interpolation, normalised: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegrees and returns exactly to on arrival.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }
    Quaternion normalized() const;  // identity for the zero quaternion
    void Normalize() { *this = normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v (q must be unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}
// The same rotation within float noise (q and -q are the same rotation).
inline bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

// ---- Matrix4x4 ----

// Column-major 4x4 matrix: element (row r, column c) is m[c * 4 + r], as OpenGL expects.
// Points are columns: M * p; (A * B) * p == A * (B * p). Default-constructed it is identity.
struct Matrix4x4 {
    float m[16];

    constexpr Matrix4x4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
            c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity, zero;

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator[](int index) { return m[index]; }  // column-major index 0..15
    float operator[](int index) const { return m[index]; }

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    // Projection for a view space that looks down +z (x right, y up). Clip z runs -1 (near)
    // to +1 (far) as OpenGL expects, and clip w is the view depth.
    // [Limits: 0 < fovDeg < 180 (vertical), aspect = width / height > 0, 0 < zNear < zFar]
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box onto clip -1..1 (near -> -1, far -> +1).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // The object-to-world matrix of something at from facing to (its +z towards to, +y
    // towards up). Its inverse() is the view matrix of a camera there.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up);

    // The all-zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    Vector4 GetColumn(int index) const;  // index 0..3
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation and scale of a TRS matrix. The scale is the length of each basis column; a
    // mirrored matrix reports a negative x scale so TRS(GetPosition(), rotation(),
    // lossyScale()) rebuilds it. Shear is not representable and is dropped.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // Full transform with the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (rotation, scale and translation; no divide): the fast path.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero,
                                           Vector4::zero};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// A Vector3 would silently become a direction (w = 0): say MultiplyPoint or MultiplyVector.
Vector4 operator*(const Matrix4x4& a, Vector3 v) = delete;
bool operator==(const Matrix4x4& a, const Matrix4x4& b);  // exact

}  // namespace engine
