#pragma once
// A scene initialiser of quality and frame rate that keeps optimized bloom off on every preset (the
// family of QualityInitializer.h).
#include "settings/QualityInitializer.h"

class GlobalSettingsL1 : public QualityInitializer {
public:
    GlobalSettingsL1();
    ENGINE_REFLECT(GlobalSettingsL1, BASE(QualityInitializer),
                   OPS(LowGet, MediumGet, HighGet, UltrahGet))
};
