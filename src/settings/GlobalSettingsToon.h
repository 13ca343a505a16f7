#pragma once
// A scene initialiser like GlobalSettingsG with shorter views and shadows (the family of
// QualityInitializer.h).
#include "settings/QualityInitializer.h"

class GlobalSettingsToon : public DetailedQualityInitializer {
public:
    GlobalSettingsToon();
    ENGINE_REFLECT(GlobalSettingsToon, BASE(DetailedQualityInitializer),
                   OPS(LowGet, MediumGet, HighGet, UltrahGet))
};
