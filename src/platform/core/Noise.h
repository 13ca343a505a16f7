#pragma once
// Smooth 2D gradient noise for flicker, sway and camera shake.

namespace engine::Mathf {

// Perlin gradient noise remapped to [0, 1] for every input: continuous (C2), 0.5 at integer
// lattice points, the same value for the same input on every run (no seed). The pattern repeats
// every 256 units. Non-finite input gives 0.5; beyond 2^23 every float is a lattice point.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
