#pragma once
// The family that leaves a level without a story completion: when its object is switched on
// (by a kill trigger, or by a menu button), fade out, wait, destroy the player and the UI root,
// then load the next scene synchronously. Progress keys are left alone, so continuing resumes at
// the last story point. Each member states only its steps.
//
// A scene that is not in the build list is refused before anything is destroyed: the error
// names it and the picture fades back in, so the level goes on as it was.
#include "platform/core/Engine.h"

struct TeardownSteps {
    float waitInBlack = 1;   // [s] scaled, after the fade-out starts
    const char* scene = "";  // loaded synchronously
    bool findByTag = false;  // Player and NGUI come from the tags "Player" and "NGUI" when it
                             // starts, not from the level data
};

class LevelTeardown : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;  // the player object
    engine::Ref<engine::GameObject> NGUI;    // the UI root of the level

    void Start() override;

    ENGINE_REFLECT(LevelTeardown, FIELDS(Player, NGUI))

protected:
    explicit LevelTeardown(TeardownSteps steps) : steps_(steps) {}
    LevelTeardown(const LevelTeardown&) = default;

private:
    engine::Co Run();
    TeardownSteps steps_;
};

// clang-format off
class DeadLevel : public LevelTeardown { public: DeadLevel() : LevelTeardown({.waitInBlack = 2, .scene = "Dead", .findByTag = true}) {} ENGINE_REFLECT(DeadLevel, BASE(LevelTeardown)) };
class ExitLevel : public LevelTeardown { public: ExitLevel() : LevelTeardown({.waitInBlack = 1, .scene = "LoadMainMenu"}) {}          ENGINE_REFLECT(ExitLevel, BASE(LevelTeardown)) };
// clang-format on
