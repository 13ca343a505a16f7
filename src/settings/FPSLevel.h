#pragma once
// FPSGames for the levels: after the frame rate it also sets the shadow distance (60 m when
// shadows are on, else 0).
#include "settings/FPSGames.h"

class FPSLevel : public FPSGames {
public:
    void Start() override;
    ENGINE_REFLECT(FPSLevel, BASE(FPSGames))
};
