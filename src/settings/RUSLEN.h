#pragma once
// The first-run button of Russian (the family of FirstRunLanguage.h).
#include "settings/FirstRunLanguage.h"

class RUSLEN : public FirstRunLanguage {
public:
    RUSLEN() : FirstRunLanguage(Language::Russian) {}
    ENGINE_REFLECT(RUSLEN, BASE(FirstRunLanguage))
};
