#pragma once
// The options button of Russian (the family of OptionsLanguage.h).
#include "settings/OptionsLanguage.h"

class RUSO : public OptionsLanguage {
public:
    RUSO() : OptionsLanguage(Language::Russian) {}
    ENGINE_REFLECT(RUSO, BASE(OptionsLanguage))
};
