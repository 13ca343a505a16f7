#pragma once
// A loader (the family of TimedLoader.h) that waits 4 s, then loads its LoadLevel.
#include "flow/TimedLoader.h"

class LoadDayDow : public NamedSceneLoader {
public:
    LoadDayDow() : NamedSceneLoader({.waitBefore = 4}) {}
    ENGINE_REFLECT(LoadDayDow, BASE(NamedSceneLoader))
};
