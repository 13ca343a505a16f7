#pragma once
// The death scene's way back (a loader of the family of TimedLoader.h): when the touch prompt
// switches its object on, waits 2 s and loads its `LoadLevel` asynchronously, the scene from
// which play resumes.
#include "flow/TimedLoader.h"

class DeadLevelE : public NamedSceneLoader {
public:
    DeadLevelE() : NamedSceneLoader({.waitBefore = 2}) {}
    ENGINE_REFLECT(DeadLevelE, BASE(NamedSceneLoader))
};
