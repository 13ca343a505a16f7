#pragma once
// The loader family: a small loading scene's only logic. When the scene starts, the loader
// waits, starts an asynchronous load of the next scene (fading out with it where its steps say
// so) and waits for the load. Each member states only its steps.
#include <string>

#include "platform/core/Engine.h"

// What a loader does, in order. All waits are scaled game time.
struct LoaderSteps {
    float waitBefore = 0;      // [s] before the load starts; 0 = at once
    bool fadeOut = false;      // fade out (direction 1, speed 0.5) in the step that starts it
    float waitAfterStart = 0;  // [s] after the load starts, before waiting for it
    const char* scene = "";    // a fixed scene to load; the named loaders take their LoadLevel
};

class TimedLoader : public engine::Behaviour {
public:
    void Start() override;

    ENGINE_REFLECT(TimedLoader)

protected:
    explicit TimedLoader(LoaderSteps steps) : steps_(steps) {}
    TimedLoader(const TimedLoader&) = default;
    virtual std::string sceneToLoad() const { return steps_.scene; }

private:
    engine::Co Run();
    LoaderSteps steps_;
};

// A loader whose next scene comes from the level data.
class NamedSceneLoader : public TimedLoader {
public:
    std::string LoadLevel_;  // the scene to load; empty until the level data names one

    ENGINE_REFLECT(NamedSceneLoader, BASE(TimedLoader), FIELD_AS(LoadLevel_, "LoadLevel"))

protected:
    using TimedLoader::TimedLoader;
    NamedSceneLoader(const NamedSceneLoader&) = default;
    std::string sceneToLoad() const override { return LoadLevel_; }
};

// DeadLevelE is the death scene's way back: the touch prompt switches its object on.
// clang-format off
class st            : public NamedSceneLoader { public: st()            : NamedSceneLoader({.waitBefore = 1}) {}                          ENGINE_REFLECT(st, BASE(NamedSceneLoader)) };
class LoadLevel     : public NamedSceneLoader { public: LoadLevel()     : NamedSceneLoader({.waitBefore = 2}) {}                          ENGINE_REFLECT(LoadLevel, BASE(NamedSceneLoader)) };
class LoadDayDow    : public NamedSceneLoader { public: LoadDayDow()    : NamedSceneLoader({.waitBefore = 4}) {}                          ENGINE_REFLECT(LoadDayDow, BASE(NamedSceneLoader)) };
class LoadDeltaTime : public NamedSceneLoader { public: LoadDeltaTime() : NamedSceneLoader({}) {}                                         ENGINE_REFLECT(LoadDeltaTime, BASE(NamedSceneLoader)) };
class LLLLI         : public NamedSceneLoader { public: LLLLI()         : NamedSceneLoader({.fadeOut = true, .waitAfterStart = 0.3f}) {}  ENGINE_REFLECT(LLLLI, BASE(NamedSceneLoader)) };
class DeadLevelE    : public NamedSceneLoader { public: DeadLevelE()    : NamedSceneLoader({.waitBefore = 2}) {}                          ENGINE_REFLECT(DeadLevelE, BASE(NamedSceneLoader)) };
class LoadMainMenuG : public TimedLoader      { public: LoadMainMenuG() : TimedLoader({.waitBefore = 2, .fadeOut = true, .scene = "MainMenu"}) {} ENGINE_REFLECT(LoadMainMenuG, BASE(TimedLoader)) };
// clang-format on
