#pragma once
// Shows the stored preset on the eight indicators when it starts; writes nothing.
#include "settings/PresetIndicators.h"

class QallitySet : public PresetIndicators {
public:
    void Start() override;
    ENGINE_REFLECT(QallitySet, BASE(PresetIndicators))
};
