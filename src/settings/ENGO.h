#pragma once
// The options button of English (the family of OptionsLanguage.h).
#include "settings/OptionsLanguage.h"

class ENGO : public OptionsLanguage {
public:
    ENGO() : OptionsLanguage(Language::English) {}
    ENGINE_REFLECT(ENGO, BASE(OptionsLanguage))
};
