#include "platform/core/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int kPeriod = 256;

// A fixed shuffle of 0..255, doubled so that perm[perm[x] + y + 1] needs no wrap. Built at
// compile time from a constant seed so the noise never changes between runs or builds.
constexpr std::array<uint8_t, 2 * kPeriod> makePermutation() {
    std::array<uint8_t, 2 * kPeriod> perm{};
    for (int i = 0; i < kPeriod; ++i) perm[i] = uint8_t(i);
    uint64_t state = 0x6C6F776C69676874ull;
    for (int i = kPeriod - 1; i > 0; --i) {
        state += 0x9E3779B97F4A7C15ull;  // splitmix64
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        int j = int(z % uint64_t(i + 1));
        uint8_t tmp = perm[i];
        perm[i] = perm[j];
        perm[j] = tmp;
    }
    for (int i = 0; i < kPeriod; ++i) perm[kPeriod + i] = perm[i];
    return perm;
}

constexpr std::array<uint8_t, 2 * kPeriod> kPerm = makePermutation();

struct LatticeCoord {
    int cell;    // 0..255, the coordinate's floor wrapped into the period
    float frac;  // 0..1 within the cell
};

// Wrapping is done in double: exact for every finite float, and no int overflow.
LatticeCoord lattice(float v) {
    double floored = std::floor(double(v));
    double wrapped = floored - kPeriod * std::floor(floored / kPeriod);
    return {int(wrapped) & (kPeriod - 1), float(double(v) - floored)};
}

// 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at the cell edges.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot of one of eight gradients (four diagonals, four axes) with the offset (dx, dy). With
// these gradients the summed noise stays within [-1, 1], reaching the ends at cell centres.
float gradient(int hash, float dx, float dy) {
    switch (hash & 7) {
        case 0:
            return dx + dy;
        case 1:
            return -dx + dy;
        case 2:
            return dx - dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    LatticeCoord lx = lattice(x), ly = lattice(y);
    int a = kPerm[lx.cell] + ly.cell;
    int b = kPerm[lx.cell + 1] + ly.cell;
    float u = lx.frac, v = ly.frac;
    float bottom = lerp(gradient(kPerm[a], u, v), gradient(kPerm[b], u - 1.0f, v), fade(u));
    float top = lerp(gradient(kPerm[a + 1], u, v - 1.0f),
                     gradient(kPerm[b + 1], u - 1.0f, v - 1.0f), fade(u));
    float n = lerp(bottom, top, fade(v));
    float result = 0.5f + 0.5f * n;
    return result < 0.0f ? 0.0f : (result > 1.0f ? 1.0f : result);  // float rounding only
}

}  // namespace engine
