#pragma once
// A loader (the family of TimedLoader.h) that loads its LoadLevel at once.
#include "flow/TimedLoader.h"

class LoadDeltaTime : public NamedSceneLoader {
public:
    LoadDeltaTime() : NamedSceneLoader({}) {}
    ENGINE_REFLECT(LoadDeltaTime, BASE(NamedSceneLoader))
};
