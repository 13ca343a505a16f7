#pragma once
// Counts the openings of the game ("gameOpenCounter") and hands the new count to the
// rate-this-game prompt, which decides by itself whether to ask.
#include "platform/app/RateGamePrompt.h"
#include "platform/core/Engine.h"

class GameManager : public engine::Behaviour {
public:
    engine::Ref<engine::RateGamePrompt> rateGame;  // receives the opening count

    // Stores the old count plus 1 even without a prompt, so openings are never lost.
    void Start() override;

    ENGINE_REFLECT(GameManager, FIELDS(rateGame))
};
