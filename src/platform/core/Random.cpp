#include "platform/core/Random.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::seed(uint64_t seed) {
    uint64_t state = seed;
    uint64_t a = splitmix64(state), b = splitmix64(state);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state xoshiro cannot leave
}

uint32_t Random::nextUInt() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift with rejection of the few low products that would favour small results.
    uint64_t product = uint64_t(nextUInt()) * span;
    if (uint32_t(product) < span) {
        uint32_t threshold = uint32_t(-span) % span;
        while (uint32_t(product) < threshold) product = uint64_t(nextUInt()) * span;
    }
    return int(int64_t(minInclusive) + int64_t(product >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1: exact in float, and both 0 and 1 are reachable.
    return float(nextUInt() >> 8) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    float t = value();
    // This form gives exactly min at t = 0 and exactly max at t = 1.
    float r = (1.0f - t) * minInclusive + t * maxInclusive;
    return Mathf::Clamp(r, Mathf::Min(minInclusive, maxInclusive),
                        Mathf::Max(minInclusive, maxInclusive));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {  // rejection from the square: uniform, about 1.3 tries on average
        Vector2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {  // rejection from the cube: uniform, about 1.9 tries on average
        Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    // Uniform height and angle give a uniform surface (Archimedes' hat-box theorem).
    float z = range(-1.0f, 1.0f);
    float angle = value() * kTwoPi;
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return Vector3{r * std::cos(angle), r * std::sin(angle), z}.normalized();
}

Quaternion Random::rotation() {
    // Shoemake's uniform rotation from three uniform numbers.
    float u1 = value(), a2 = value() * kTwoPi, a3 = value() * kTwoPi;
    float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    return Quaternion{s1 * std::sin(a2), s1 * std::cos(a2), s2 * std::sin(a3), s2 * std::cos(a3)}
        .normalized();
}

Random& gameRandom() {
    static Random generator(0);
    return generator;
}

}  // namespace engine
