#pragma once
// The frame-rate button that stores "FPS" 2 and caps at 50 fps (the family of FrameRateButton.h).
#include "settings/FrameRateButton.h"

class FPS60 : public FrameRateButton {
public:
    FPS60() : FrameRateButton(2) {}
    ENGINE_REFLECT(FPS60, BASE(FrameRateButton))
};
