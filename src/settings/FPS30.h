#pragma once
// The frame-rate button that stores "FPS" 1 and caps at 30 fps (the family of FrameRateButton.h).
#include "settings/FrameRateButton.h"

class FPS30 : public FrameRateButton {
public:
    FPS30() : FrameRateButton(1) {}
    ENGINE_REFLECT(FPS30, BASE(FrameRateButton))
};
