#pragma once
// A scene initialiser with far clip, fog, shadows and mobile bloom (the family of
// QualityInitializer.h).
#include "settings/QualityInitializer.h"

class GlobalSettingsG : public DetailedQualityInitializer {
public:
    GlobalSettingsG();
    ENGINE_REFLECT(GlobalSettingsG, BASE(DetailedQualityInitializer),
                   OPS(LowGet, MediumGet, HighGet, UltrahGet))
};
