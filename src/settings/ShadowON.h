#pragma once
// The button that switches shadows on (the family of ShadowButton.h).
#include "settings/ShadowButton.h"

class ShadowON : public ShadowButton {
public:
    ShadowON() : ShadowButton(true) {}
    ENGINE_REFLECT(ShadowON, BASE(ShadowButton))
};
