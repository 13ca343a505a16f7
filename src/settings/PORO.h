#pragma once
// The options button of Portuguese (the family of OptionsLanguage.h).
#include "settings/OptionsLanguage.h"

class PORO : public OptionsLanguage {
public:
    PORO() : OptionsLanguage(Language::Portuguese) {}
    ENGINE_REFLECT(PORO, BASE(OptionsLanguage))
};
