#pragma once
// Seeded pseudo-random numbers.
//
// The generator is xoshiro128** (128-bit state, 32-bit outputs): small, fast and good enough
// for games; it is not for anything secret. A 64-bit seed is spread over the state with
// splitmix64, so nearby seeds (1, 2, 3...) give unrelated sequences. The same seed gives the
// same sequence on every platform and build. Not thread-safe: game code runs on one thread.
#include <cstdint>
#include <type_traits>

#include "platform/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed) { this->seed(seed); }

    void seed(uint64_t seed);
    uint32_t nextUInt();  // the raw 32-bit output

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]: both ends can come out. Reversed bounds work.
    float range(float minInclusive, float maxInclusive);
    // range(0, 1.5f) means the float range, as it would in game code that mixes literals.
    template <Mathf::Arithmetic A, Mathf::Arithmetic B>
    requires(std::is_floating_point_v<A> ||
             std::is_floating_point_v<B>) float range(A minInclusive, B maxInclusive) {
        return range(float(minInclusive), float(maxInclusive));
    }
    float value();  // uniform in [0, 1], both ends included

    Vector2 insideUnitCircle();  // uniform over the disc, length <= 1
    Vector3 insideUnitSphere();  // uniform over the ball, length <= 1
    Vector3 onUnitSphere();      // uniform over the sphere's surface, length 1
    Quaternion rotation();       // uniform over all rotations

private:
    uint32_t s_[4];
};

// The game's shared generator. Seeded with 0 until RandomF::InitState; the headless runner
// seeds it from --seed so that a run repeats exactly.
Random& gameRandom();

// Static access to gameRandom() under the names game code uses.
struct RandomF {
    static void InitState(uint64_t seed) { gameRandom().seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return gameRandom().range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return gameRandom().range(minInclusive, maxInclusive);
    }
    template <Mathf::Arithmetic A, Mathf::Arithmetic B>
    requires(std::is_floating_point_v<A> ||
             std::is_floating_point_v<B>) static float Range(A minInclusive, B maxInclusive) {
        return gameRandom().range(float(minInclusive), float(maxInclusive));
    }
    static float value() { return gameRandom().value(); }
    static Vector2 insideUnitCircle() { return gameRandom().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return gameRandom().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return gameRandom().onUnitSphere(); }
    static Quaternion rotation() { return gameRandom().rotation(); }
};

}  // namespace engine
