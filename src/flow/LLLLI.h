#pragma once
// A loader (the family of TimedLoader.h) that fades out as it starts loading its LoadLevel, and
// waits 0.3 s before waiting for the load.
#include "flow/TimedLoader.h"

class LLLLI : public NamedSceneLoader {
public:
    LLLLI() : NamedSceneLoader({.fadeOut = true, .waitAfterStart = 0.3f}) {}
    ENGINE_REFLECT(LLLLI, BASE(NamedSceneLoader))
};
