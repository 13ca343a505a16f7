#pragma once
// Death (the family of LevelTeardown.h): when its object is switched on, finds the player and
// the UI root by their tags, fades out, waits 2 s, destroys both and loads "Dead". Progress keys
// are left alone, so continuing resumes at the last story point.
#include "flow/LevelTeardown.h"

class DeadLevel : public LevelTeardown {
public:
    DeadLevel() : LevelTeardown({.waitInBlack = 2, .scene = "Dead", .findByTag = true}) {}
    ENGINE_REFLECT(DeadLevel, BASE(LevelTeardown))
};
