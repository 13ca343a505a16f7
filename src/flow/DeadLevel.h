#pragma once
// The family that leaves a level without a story completion: when its object is switched on
// (by a kill trigger, or by a menu button), fade out, wait, destroy the player and the UI root,
// then load the next scene synchronously. Progress keys are left alone, so continuing resumes at
// the last story point. Each member states only its steps.
//
// A scene that is not in the build list is refused before anything is destroyed: the error
// names it and the picture fades back in, so the level goes on as it was.
#include <string>

#include "platform/core/Engine.h"

// The end of every sequence that leaves a level: a scene missing from the build list is refused
// (the error names it and the picture fades back in) and nothing is removed; otherwise `player`
// and `ui` (either may be null) are destroyed and the scene loads synchronously. A listed scene
// whose file fails to load is reported the frame after, the same way.
engine::Co leaveFor(const engine::Component& self, std::string scene,
                    engine::GameObject* player = nullptr, engine::GameObject* ui = nullptr);
// The refusal alone, for a sequence that checks before it begins: false after the error.
bool canLeaveFor(const engine::Component& self, const std::string& scene);
// The object carrying the tag ("Player", "NGUI"), or null after a warning that says which tag
// the level lacks.
engine::GameObject* taggedToRemove(const engine::Component& self, const char* tag);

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
