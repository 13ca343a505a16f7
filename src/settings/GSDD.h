#pragma once
// A scene initialiser with the rows of GlobalSettingsLL but without the in-level preset
// operations (the family of QualityInitializer.h).
#include "settings/QualityInitializer.h"

class GSDD : public QualityInitializer {
public:
    GSDD();
    ENGINE_REFLECT(GSDD, BASE(QualityInitializer))
};
