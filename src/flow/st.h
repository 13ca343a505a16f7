#pragma once
// A loader (the family of TimedLoader.h) that waits 1 s, then loads its LoadLevel.
#include "flow/TimedLoader.h"

class st : public NamedSceneLoader {
public:
    st() : NamedSceneLoader({.waitBefore = 1}) {}
    ENGINE_REFLECT(st, BASE(NamedSceneLoader))
};
