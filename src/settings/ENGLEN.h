#pragma once
// The first-run button of English (the family of FirstRunLanguage.h).
#include "settings/FirstRunLanguage.h"

class ENGLEN : public FirstRunLanguage {
public:
    ENGLEN() : FirstRunLanguage(Language::English) {}
    ENGINE_REFLECT(ENGLEN, BASE(FirstRunLanguage))
};
