#pragma once
// Shows the stored frame-rate choice when it starts: "FPS" 1 as 30 fps, anything else as "60".
#include "settings/FrameRateIndicators.h"

class FPSMenu : public FrameRateIndicators {
public:
    void Start() override;
    ENGINE_REFLECT(FPSMenu, BASE(FrameRateIndicators))
};
