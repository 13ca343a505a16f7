#pragma once
// A scene initialiser with long views and no fog; film noise from Medium up (the family of
// QualityInitializer.h).
#include "settings/QualityInitializer.h"

class IntroSetap : public DetailedQualityInitializer {
public:
    IntroSetap();
    ENGINE_REFLECT(IntroSetap, BASE(DetailedQualityInitializer))
};
