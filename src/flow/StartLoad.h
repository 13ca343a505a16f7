#pragma once
// The first scene of the game: the splash picture for 6 s, then either the settings scene "st"
// (the language was chosen on an earlier run, "LengSett" 1) or, on the first run, the language
// choice shown behind a fade. The language buttons then write the first-run keys and load "st".
#include "platform/core/Engine.h"

class StartLoad : public engine::Behaviour {
public:
    static constexpr float kSplashTime = 6;   // [s] scaled, the splash stays this long
    static constexpr float kWaitInBlack = 1;  // [s] between fading out and showing the choice

    engine::Ref<engine::GameObject> Developer;  // the splash picture shown first
    engine::Ref<engine::GameObject> LenGUE;     // the first-run language choice

    void Start() override;

    ENGINE_REFLECT(StartLoad, FIELDS(Developer, LenGUE))

private:
    engine::Co ToSettings();      // later runs
    engine::Co ChooseLanguage();  // the first run
};
