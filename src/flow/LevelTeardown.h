#pragma once
// The family that leaves a level without a story completion: fade out, wait, destroy the player
// and the UI root, then load the next scene synchronously. Each member states only its steps:
//
// | member      | `Player` and `NGUI`                          | wait after fading | scene loaded |
// |-------------|----------------------------------------------|-------------------|----------------|
// | `DeadLevel` | found when it starts by the tags "Player" and | 2 s               | "Dead" | | |
// "NGUI"                                       |                   |                | | `ExitLevel`
// | from the level data                          | 1 s               | "LoadMainMenu" |
//
// A scene that is not in the build list is refused before anything is destroyed: the error
// names it and the picture fades back in, so the level goes on as it was.
#include "platform/core/Engine.h"

struct TeardownSteps {
    float waitInBlack = 1;   // [s] scaled, after the fade-out starts
    const char* scene = "";  // loaded synchronously
    bool findByTag = false;  // Player and NGUI come from their tags when it starts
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
