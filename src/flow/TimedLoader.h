#pragma once
// The loader family: a small loading scene's only logic. When the scene starts, the loader
// waits, starts an asynchronous load of the next scene (fading out with it if it is one of
// the fading members) and waits for the load. Each member states only its steps:
//
// | member          | wait before | scene to load        | fades out with the load | wait after |
// |-----------------|-------------|----------------------|-------------------------|------------|
// | `st`            | 1 s         | its `LoadLevel`      | no                      | -          |
// | `LoadLevel`     | 2 s         | its `LoadLevel`      | no                      | -          |
// | `LoadDayDow`    | 4 s         | its `LoadLevel`      | no                      | -          |
// | `LoadDeltaTime` | none        | its `LoadLevel`      | no                      | -          |
// | `LLLLI`         | none        | its `LoadLevel`      | yes                     | 0.3 s      |
// | `LoadMainMenuG` | 2 s         | "MainMenu" (a fixed  | yes                     | -          |
// |                 |             | name, no field)      |                         |            |
// | `DeadLevelE`    | 2 s         | its `LoadLevel`      | no                      | -          |
#include <string>

#include "platform/core/Engine.h"

// What a loader does, in order. All waits are scaled game time.
struct LoaderSteps {
    float waitBefore = 0;      // [s] before the load starts; 0 = at once
    bool fadeOut = false;      // fade out (direction 1, speed 0.5) in the step that starts it
    float waitAfterStart = 0;  // [s] after the load starts, before waiting for it
};

class TimedLoader : public engine::Behaviour {
public:
    void Start() override;

    ENGINE_REFLECT(TimedLoader)

protected:
    explicit TimedLoader(LoaderSteps steps) : steps_(steps) {}
    TimedLoader(const TimedLoader&) = default;
    virtual std::string sceneToLoad() const = 0;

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
