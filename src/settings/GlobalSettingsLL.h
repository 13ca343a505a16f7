#pragma once
// A scene initialiser of quality, frame rate, optimized bloom and colour glow (the family of
// QualityInitializer.h).
#include "settings/QualityInitializer.h"

class GlobalSettingsLL : public QualityInitializer {
public:
    static const QualityTable kTable;  // shared with GSDD
    GlobalSettingsLL();
    ENGINE_REFLECT(GlobalSettingsLL, BASE(QualityInitializer),
                   OPS(LowGet, MediumGet, HighGet, UltrahGet))
};
