#pragma once
// Applies the stored frame-rate choice at its first frame, after the scene initialisers, so a
// stored choice overrides the cap an initialiser set ("FPS" 1 -> 30 fps, 2 -> 50; other values
// change nothing). FPSLevel, for the levels, then also sets the shadow distance (60 m when
// shadows are on, else 0).
#include "platform/core/Engine.h"

class FPSGames : public engine::Behaviour {
public:
    void Start() override;
    ENGINE_REFLECT(FPSGames)
};

class FPSLevel : public FPSGames {
public:
    void Start() override;
    ENGINE_REFLECT(FPSLevel, BASE(FPSGames))
};
