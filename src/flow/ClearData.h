#pragma once
// Drops the camcorder's saved batteries and time (the family of CamcorderStep.h) when it is
// created, so that the camcorder of the same scene begins with what its level gives it.
#include "flow/CamcorderStep.h"

class ClearData : public CamcorderStep {
public:
    void Awake() override;
    ENGINE_REFLECT(ClearData, BASE(CamcorderStep))
};
