#pragma once
// The four frame-rate indicators shared by the frame-rate buttons and FPSMenu: per choice an ON
// object shown while it is active and an OFF object shown while it is not.
#include "platform/core/Engine.h"

class FrameRateIndicators : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> FPSOFF30, FPSON30, FPSOFF60, FPSON60;

    // The 30 fps choice as active (else the "60" one).
    void show30(bool is30);

    ENGINE_REFLECT(FrameRateIndicators, FIELDS(FPSOFF30, FPSON30, FPSOFF60, FPSON60))

protected:
    FrameRateIndicators() = default;
    FrameRateIndicators(const FrameRateIndicators&) = default;
};
