#pragma once
// The cube puzzle's class-wide count, `CubLevel.mainCount`: 3 minus the cube pieces taken
// since a CubLevel started. The pieces (ZPPicap) lower it; the puzzles' CubLevel takes it as
// its own class-wide value (`static inline int& mainCount = CubLevelCounter::mainCount;`).
struct CubLevelCounter {
    static inline int mainCount = 2;  // 2 when first used; each CubLevel sets 3 as it starts
};
