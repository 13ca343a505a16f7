#pragma once
// A loader (the family of TimedLoader.h) that waits 2 s, then fades out as it loads "MainMenu" (a
// fixed name: it has no LoadLevel field).
#include "flow/TimedLoader.h"

class LoadMainMenuG : public TimedLoader {
public:
    LoadMainMenuG() : TimedLoader({.waitBefore = 2, .fadeOut = true}) {}
    ENGINE_REFLECT(LoadMainMenuG, BASE(TimedLoader))

protected:
    std::string sceneToLoad() const override { return "MainMenu"; }
};
