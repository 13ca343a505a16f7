#pragma once
// A loader (the family of TimedLoader.h) that waits 2 s, then loads its LoadLevel.
#include "flow/TimedLoader.h"

class LoadLevel : public NamedSceneLoader {
public:
    LoadLevel() : NamedSceneLoader({.waitBefore = 2}) {}
    ENGINE_REFLECT(LoadLevel, BASE(NamedSceneLoader))
};
