#pragma once
// Saves the camcorder's batteries and time (the family of CamcorderStep.h) when it starts.
#include "flow/CamcorderStep.h"

class SaveData : public CamcorderStep {
public:
    void Start() override;
    ENGINE_REFLECT(SaveData, BASE(CamcorderStep))
};
