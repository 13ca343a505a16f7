#pragma once
// The first-run button of Portuguese (the family of FirstRunLanguage.h).
#include "settings/FirstRunLanguage.h"

class PORLEN : public FirstRunLanguage {
public:
    PORLEN() : FirstRunLanguage(Language::Portuguese) {}
    ENGINE_REFLECT(PORLEN, BASE(FirstRunLanguage))
};
