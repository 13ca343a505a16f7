#include "settings/FrameRateIndicators.h"

using namespace engine;

void FrameRateIndicators::show30(bool is30) {
    setActive(FPSON30, is30);
    setActive(FPSOFF30, !is30);
    setActive(FPSON60, !is30);
    setActive(FPSOFF60, is30);
}
